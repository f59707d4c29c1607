// The offer timers' time text and due test, and the best score.
#include "services_fixture.h"

#include <framework/services/battle_hooks.h>
#include <framework/services/incentive_service.h>
#include <framework/services/offer_time_text.h>
#include <framework/services/score_manager.h>
#include <platform/time/clock.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace framework::test {
namespace {

// Covers offer stamps as text, the waiting time between offers, and the score with its stored
// best. The parse cases are a plain table of text and result. OffersTest replaces the process
// clock with one moved by hand, so that stamps and due times are exact, and reads the stored
// values back through the preferences. Score and hooks are shared static state, which the score
// tests set directly.
struct StampCase {
    const char* text;
    // Empty when the text must be refused as a whole; there is no partly read time.
    std::optional<tp::CivilTime> read;
};

class OfferTimeParse : public ::testing::TestWithParam<StampCase> {};

TEST_P(OfferTimeParse, ReadsSixIntegersOfARealMomentOrNothing) {
    EXPECT_EQ(parseOfferTime(GetParam().text), GetParam().read) << GetParam().text;
}

// The refused texts each break one rule. A trailing underscore leaves the sixth part empty, 9.5 is
// no integer, 2023 has no 29 February, hour 24 and year 0 are out of range, and 99999999999 does
// not fit 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Stamps, OfferTimeParse,
    ::testing::Values(
        StampCase{"2024_2_3_9_5_0", tp::CivilTime{2024, 2, 3, 9, 5, 0}},
        StampCase{"2024_12_31_23_59_59", tp::CivilTime{2024, 12, 31, 23, 59, 59}},
        StampCase{"2024_02_03_09_05_00", tp::CivilTime{2024, 2, 3, 9, 5, 0}},
        // Parts past the sixth are not read.
        StampCase{"2024_2_3_9_5_0_77", tp::CivilTime{2024, 2, 3, 9, 5, 0}},
        StampCase{"2024_2_29_0_0_0", tp::CivilTime{2024, 2, 29, 0, 0, 0}},
        StampCase{"", std::nullopt}, StampCase{"2024_2_3_9_5", std::nullopt},
        StampCase{"2024_2_3_9_5_", std::nullopt}, StampCase{"2024_2_3_nine_5_0", std::nullopt},
        StampCase{"2024_2_3_9.5_5_0", std::nullopt},
        StampCase{"-3168432000000000000", std::nullopt}, StampCase{"2024_13_3_9_5_0", std::nullopt},
        StampCase{"2023_2_29_0_0_0", std::nullopt}, StampCase{"2024_2_3_24_0_0", std::nullopt},
        StampCase{"0_1_1_0_0_0", std::nullopt},
        StampCase{"2024_2_3_9_5_99999999999", std::nullopt}));

// Leading zeros are accepted when reading but not written, so 2024_02_03_09_05_00 would come back
// as 2024_2_3_9_5_0.
TEST(OfferTimeText, HasNoLeadingZeros) {
    EXPECT_EQ(formatOfferTime({2024, 2, 3, 9, 5, 0}), "2024_2_3_9_5_0");
}

class OffersTest : public ServicesTest {
protected:
    OffersTest() {
        // 09:05 local on 3 February 2024, nine hours east of universal time.
        auto manual =
            std::make_unique<tp::ManualClock>(*tp::ticksFromCivil({2024, 2, 3, 0, 5, 0}), 9 * 3600);
        // Ownership passes to the process clock in the next line, so this plain pointer is good
        // only until the destructor replaces the clock.
        clock = manual.get();
        tp::setProcessClock(std::move(manual));
        service = &engine->createObject("Offers").addComponent<IncentiveService>();
    }
    // The clock is process-wide, so the manual one must not stay behind for the tests that follow.
    ~OffersTest() override { tp::setProcessClock(nullptr); }

    void advanceMinutes(int32_t minutes) { clock->advanceSeconds(minutes * 60.0); }

    tp::ManualClock* clock = nullptr;
    IncentiveService* service = nullptr;
};

TEST_F(OffersTest, TheFreeGiftStampsLocalTimeAndTheFirstTimeFlag) {
    IncentiveService::SaveCurrentTime(IncentiveService::kDailyOfferTimeKey);
    IncentiveService::SetFlagToFirstTimeOffer();
    EXPECT_EQ(prefs.getString("DAILY_OFFER_TIME"), "2024_2_3_9_5_0");
    EXPECT_EQ(prefs.getInt("FIRST_TIME_OFFER"), 1);
    EXPECT_FALSE(service->IsToShowFirstTimeOffer());
}

TEST_F(OffersTest, AnOfferIsDueSixHoursAfterTheFirstAskStampedIt) {
    // With no stamp stored, the first ask only writes one and answers no; the waiting time runs
    // from here.
    EXPECT_FALSE(service->IsToShowDailyOffer());
    EXPECT_EQ(prefs.getString("DAILY_OFFER_TIME"), "2024_2_3_9_5_0");
    // From 9:05 this leads to 15:04, one minute short. The next step reaches 15:05, and exactly
    // six hours already count as due.
    advanceMinutes(5 * 60 + 59);
    EXPECT_FALSE(service->IsToShowDailyOffer());
    advanceMinutes(1);
    EXPECT_TRUE(service->IsToShowDailyOffer());
    // The rate offer keeps its own stamp.
    EXPECT_FALSE(service->IsToShowRateOffer());
    EXPECT_EQ(prefs.getString("DAILY_RATE_TIME"), "2024_2_3_15_5_0");
}

TEST_F(OffersTest, AStampThatCannotBeReadGivesNoOfferAndIsKept) {
    for (const char* stamp : {"2024_2_3", "yesterday", "2024_13_1_0_0_0"}) {
        prefs.setString("DAILY_OFFER_TIME", stamp);
        // A whole day passes, so a refusal here comes from the unreadable stamp and not from the
        // waiting time.
        advanceMinutes(24 * 60);
        EXPECT_FALSE(service->IsToShowDailyOffer()) << stamp;
        EXPECT_EQ(prefs.getString("DAILY_OFFER_TIME"), stamp);
    }
}

TEST_F(OffersTest, WithNoResultPageEveryOfferBoxCountsAsHidden) {
    EXPECT_TRUE(service->IsAllDisabled());
    service->DisableOfferBoxes();
    // Each call flips the side, so the result depends on how often it was called before: -400,
    // 400, then -400 again.
    EXPECT_EQ(service->GetInitPosition().x, -400.0f);
    EXPECT_EQ(service->GetInitPosition().x, 400.0f);
    EXPECT_EQ(service->GetInitPosition().x, -400.0f);
}

TEST_F(OffersTest, TheBestScoreIsKeptAndCelebratedOnlyAboveFive) {
    int32_t celebrated = 0;
    const tp::BoolCallback count = [&](bool) { ++celebrated; };
    auto& score = engine->createObject("Score").addComponent<ScoreManager>();
    ScoreManager::score = 3;
    // 3 beats the empty store and is saved, but it is too low to be celebrated. 20 passes both
    // tests.
    score.SetBestScore(count);
    EXPECT_EQ(ScoreManager::GetBestScore(), 3);
    EXPECT_EQ(celebrated, 0);
    ScoreManager::score = 20;
    score.SetBestScore(count);
    EXPECT_EQ(ScoreManager::GetBestScore(), 20);
    EXPECT_EQ(celebrated, 1);
    // Not above the best: nothing stored, no celebration.
    ScoreManager::score = 20;
    score.SetBestScore(count);
    ScoreManager::score = 12;
    score.SetBestScore(count);
    EXPECT_EQ(ScoreManager::GetBestScore(), 20);
    EXPECT_EQ(celebrated, 1);
    // A score past what the stored int holds is kept at its top, not wrapped.
    ScoreManager::score = 1e12;
    score.SetBestScore(count);
    // The score is a double and the stored best a 32-bit int, so 1e12 is cut to 2^31 - 1.
    EXPECT_EQ(ScoreManager::GetBestScore(), 2147483647);
}

TEST_F(OffersTest, TheScoreRisesByTenOnlyWhileAGameplayPageIsLive) {
    auto& score = engine->createObject("Score").addComponent<ScoreManager>();
    score.IncreaseScore(3);
    // Without hooks no page counts as live. The score is static and the test above leaves 1e12 in
    // it, so 0 here also needs it to be reset between tests.
    EXPECT_EQ(ScoreManager::score, 0);
    bool live = true;
    double shown = -1;
    BattleHooks hooks;
    hooks.isGameplayPageLive = [&] { return live; };
    hooks.updateGameplayScore = [&](double value) { shown = value; };
    BattleHooks::set(hooks);
    score.IncreaseScore(3);
    // The argument does not set the size of the step: 3 and 500 add ten each, which makes 20.
    score.IncreaseScore(500);
    EXPECT_EQ(ScoreManager::score, 20);
    EXPECT_EQ(shown, 20);
    EXPECT_TRUE(IncentiveService::IsToGiveStar());
    live = false;
    score.IncreaseScore(1);
    EXPECT_EQ(ScoreManager::score, 20);
    // The hooks refer to the local variables live and shown, so they must be removed before those
    // go out of scope.
    BattleHooks::set({});
}

} // namespace
} // namespace framework::test
