// The milestone events by level number, the rate counter by launch and the offline notice.
#include "services_fixture.h"

#include <framework/services/attribution_events.h>
#include <framework/services/net_state_check.h>
#include <framework/services/rater.h>
#include <platform/services/headless_attribution_service.h>
#include <platform/services/network_reachability.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework::test {
namespace {

using Events = std::vector<std::string>;

// Checks the decisions of the small services first as plain functions over tables, then as
// components in a running engine. The milestone rows map a level number to event names, and the
// counter tests feed stored strings through one launch step at a time. The component tests set
// preferences or the network state, run single frames and read back the panel, the notice or the
// stored text. Network state is set for the process rather than on an engine, so tests that go
// offline end by bringing it back.
struct MilestoneCase {
    int32_t levelNo;
    // Level numbers whose index in the list ends the event name: level 30 in {20, 30} sends the
    // event ending in Asia1.
    std::vector<int32_t> asia;
    Events events;
};

class MilestoneChoice : public ::testing::TestWithParam<MilestoneCase> {};

TEST_P(MilestoneChoice, SendsTheEventsOfTheLevelNumberInOrder) {
    MilestoneLevels levels; // 0, 70 and 100
    // The other thresholds keep their defaults, which is why rows for 0, 70 and 100 match with an
    // empty list.
    levels.levelSendEventNumAsia = GetParam().asia;
    EXPECT_EQ(milestoneEventsFor(GetParam().levelNo, levels), GetParam().events);
}

// Matching is by equality, not by having passed a threshold: level 69 is beyond both 20 and 30 and
// sends nothing. When level 70 is a fixed threshold and a list entry too, both events go out, the
// fixed one first.
INSTANTIATE_TEST_SUITE_P(
    Levels, MilestoneChoice,
    ::testing::Values(
        MilestoneCase{70, {}, {"Purpose_High_Finished_Ko"}},
        MilestoneCase{100, {}, {"Purpose_Most_High_Finished_Ko"}},
        MilestoneCase{0, {}, {"Purpose_High_Finished"}}, MilestoneCase{69, {20, 30}, {}},
        MilestoneCase{30, {20, 30}, {"Purpose_High_Finished_Asia1"}},
        // The list is walked from its end: index 3 goes out before index 0.
        MilestoneCase{
            40, {40, 5, 6, 40}, {"Purpose_High_Finished_Asia3", "Purpose_High_Finished_Asia0"}},
        MilestoneCase{70, {70}, {"Purpose_High_Finished_Ko", "Purpose_High_Finished_Asia0"}}));

using AttributionEventsTest = ServicesTest;

// Level 11 matches neither setting, so the two recorded events both come from the call with 12.
// They carry the same payload although they stand for different milestones.
TEST_F(AttributionEventsTest, EveryEventCarriesTheOneLiteralEntry) {
    auto& events = engine->createObject("Events").addComponent<AttributionEvents>();
    events.LevelSendEventNum = 12;
    events.LevelSendEventNumAsia = {12};
    tp::HeadlessAttributionService& sent = *tp::headlessAttributionService();
    // The recorder is reached through a global function, not through this engine, so it is emptied
    // before the calls and again at the end.
    sent.clear();
    events.SendMilestoneEvent(11);
    events.SendMilestoneEvent(12);
    const nlohmann::json payload = {{"purpose_high_quantity", "LEVEL_TUTORIAL_KEY"}};
    EXPECT_EQ(sent.sent(),
              (std::vector<tp::HeadlessAttributionService::SentEvent>{
                  {"Purpose_High_Finished", payload}, {"Purpose_High_Finished_Asia0", payload}}));
    sent.clear();
}

// Each launch reads what the one before stored.
TEST(RateCounterTest, ShowsAtTheFifthLaunchAfterTheFirstAndAtEveryOneAfterUntilAnswered) {
    std::string firstTime;
    std::string counter;
    std::vector<bool> due;
    std::vector<std::string> counters;
    // Launch 1 finds nothing stored and writes "no" and "5". Launches 2 to 5 count down to "1"
    // without being due. Launch 6 finds "1", is due and writes nothing, so launches 7 and 8 find
    // the same "1" and are due again.
    for (int32_t launch = 1; launch <= 8; ++launch) {
        const RateCountStep step = rateCountAtLaunch(firstTime, counter, 5);
        EXPECT_FALSE(step.unreadable);
        // An empty optional means that the step writes nothing, so the value from the launch
        // before is kept.
        firstTime = step.firstTimeRater.value_or(firstTime);
        counter = step.counterRater.value_or(counter);
        due.push_back(step.due);
        counters.push_back(counter);
    }
    EXPECT_EQ(due, (std::vector<bool>{false, false, false, false, false, true, true, true}));
    EXPECT_EQ(counters, (std::vector<std::string>{"5", "4", "3", "2", "1", "1", "1", "1"}));
    EXPECT_EQ(firstTime, "no");
}

struct CounterCase {
    const char* counter;
    bool due;
    bool unreadable;
    // The count to write back; nullopt when the stored text must stay as it is.
    std::optional<std::string> stored;
};

class RateCounterRead : public ::testing::TestWithParam<CounterCase> {};

TEST_P(RateCounterRead, CountsDownOrShowsOrLeavesAnUnreadableCountAlone) {
    // "no" marks a later launch, so the count is read rather than started at 5. The row that turns
    // "15" into "14" shows that a stored count above 5 is not cut down to it.
    const RateCountStep step = rateCountAtLaunch("no", GetParam().counter, 5);
    EXPECT_EQ(step.due, GetParam().due);
    EXPECT_EQ(step.unreadable, GetParam().unreadable);
    EXPECT_EQ(step.counterRater, GetParam().stored);
    EXPECT_FALSE(step.firstTimeRater);
}

// A count of 1 or less is due and is not lowered further, so even the smallest int32_t is never
// decremented. Text must be a whole number from end to end: "3.5" is unreadable, not 3.
INSTANTIATE_TEST_SUITE_P(Counts, RateCounterRead,
                         ::testing::Values(CounterCase{"15", false, false, "14"},
                                           CounterCase{"2", false, false, "1"},
                                           CounterCase{"1", true, false, std::nullopt},
                                           CounterCase{"0", true, false, std::nullopt},
                                           CounterCase{"-2147483648", true, false, std::nullopt},
                                           CounterCase{"100000", false, false, "99999"},
                                           CounterCase{"", false, true, std::nullopt},
                                           CounterCase{"five", false, true, std::nullopt},
                                           CounterCase{"3.5", false, true, std::nullopt}));

class RaterTest : public ServicesTest {
protected:
    ~RaterTest() override {
        // Runs before the base destructor and puts the network back for the tests that follow.
        tp::setNetworkReachability(tp::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // A new scene start of the rater; true when its panel shows.
    bool launch() {
        tp::GameObject& panel = engine->createObject("Panel");
        auto& rater = engine->createObject("Rater").addComponent<Rater>();
        // Set before the first frame, in which the rater decides whether to show the panel.
        rater.raterObj = &panel;
        engine->runFrame(1.0f / 60);
        // Read before the panel is destroyed. The second frame below lets the destruction finish,
        // so the next call starts with one rater; what carries over between calls is the
        // preference store.
        const bool shown = panel.activeSelf();
        engine->destroy(&rater.gameObject());
        engine->destroy(&panel);
        engine->runFrame(1.0f / 60);
        return shown;
    }
};

// The first launch lowers "2" to "1" while offline. The second is due but shows nothing, and since
// a due count is not rewritten, the third launch is still due and shows the panel once there is a
// network. Carrier data is enough for that.
TEST_F(RaterTest, AnOfflineLaunchCountsButShowsNothing) {
    prefs.setString("FirstTimeRater", "no");
    prefs.setString("CounterRater", "2");
    tp::setNetworkReachability(tp::NetworkReachability::NotReachable);
    EXPECT_FALSE(launch());
    EXPECT_EQ(prefs.getString("CounterRater"), "1");
    EXPECT_FALSE(launch());
    tp::setNetworkReachability(tp::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(launch());
    EXPECT_EQ(prefs.getString("CounterRater"), "1");
}

// The unreadable text is neither replaced by a new count nor treated as due.
TEST_F(RaterTest, AnUnreadableCountShowsNothingAndStaysAsItWas) {
    prefs.setString("FirstTimeRater", "no");
    prefs.setString("CounterRater", "soon");
    EXPECT_FALSE(launch());
    EXPECT_EQ(prefs.getString("CounterRater"), "soon");
}

using NetStateCheckTest = ServicesTest;

TEST_F(NetStateCheckTest, TheOfflineNoticeFollowsTheNetworkFromTheSecondFrame) {
    tp::GameObject& notice = engine->createObject("Notice");
    notice.setActive(false);
    auto& check = engine->createObject("Check").addComponent<NetStateCheck>();
    check.NetCheckUI = &notice;
    // Offline before the first frame, yet that frame leaves the notice hidden; it appears in the
    // second. Going back online hides it within one frame.
    tp::setNetworkReachability(tp::NetworkReachability::NotReachable);
    engine->runFrame(1.0f / 60);
    EXPECT_FALSE(notice.activeSelf());
    engine->runFrame(1.0f / 60);
    EXPECT_TRUE(notice.activeSelf());
    tp::setNetworkReachability(tp::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine->runFrame(1.0f / 60);
    EXPECT_FALSE(notice.activeSelf());
}

} // namespace
} // namespace framework::test
