// The headless games service: completions between frames, one sign-in in flight, the record.
#include <platform/core/process_statics.h>
#include <platform/services/headless_games_service.h>
#include <platform/services/main_thread_queue.h>

#include <gtest/gtest.h>

#include <vector>

namespace tp {
namespace {

// Makes requests of a headless games service and runs the main thread queue by hand to let the
// completions arrive. Sign-in results are told with answerSignIn, either before or after the
// request they settle. The queue is shared by the whole process, so it is cleared before and after
// each test: a callback left in it would point at a fixture that is gone.
class HeadlessGamesServiceTest : public testing::Test {
protected:
    HeadlessGamesServiceTest() { MainThreadQueue::instance().clear(); }
    ~HeadlessGamesServiceTest() override { MainThreadQueue::instance().clear(); }

    // Every callback appends to the same vector, so answers shows both how many completions ran
    // and in which order.
    GamesService::Done record() {
        return [this](bool ok) { answers.push_back(ok); };
    }

    HeadlessGamesService service;
    std::vector<bool> answers;
};

TEST_F(HeadlessGamesServiceTest, ASignInAnswersBetweenFramesNeverInsideTheCall) {
    service.answerSignIn(true);
    service.authenticate(record());
    // The result was already told, yet the callback has to wait for the queue to run.
    EXPECT_TRUE(answers.empty());
    MainThreadQueue::instance().runPending();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(service.isSignedIn());
}

TEST_F(HeadlessGamesServiceTest, AskingAgainWhileASignInRunsWaitsForTheSameAnswer) {
    service.authenticate(record());
    service.authenticate(record());
    service.authenticate(record());
    EXPECT_TRUE(service.signInInFlight());
    // Three requests share one sign-in, and the single false told below reaches all three
    // callbacks.
    EXPECT_EQ(service.signInsStarted(), 1);

    service.answerSignIn(false);
    MainThreadQueue::instance().runPending();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(service.isSignedIn());
    EXPECT_FALSE(service.signInInFlight());

    // The next request after a failure is a new sign-in.
    service.authenticate(record());
    EXPECT_EQ(service.signInsStarted(), 2);
}

TEST_F(HeadlessGamesServiceTest, AnswersToldAheadAreTakenOneSignInEach) {
    // Told results are kept in order and one is used up by each sign-in: the first gets false, the
    // second true.
    service.answerSignIn(false);
    service.answerSignIn(true);
    service.authenticate(record());
    MainThreadQueue::instance().runPending();
    service.authenticate(record());
    MainThreadQueue::instance().runPending();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(HeadlessGamesServiceTest, ScoresAndAchievementsCountOnlyWhileSignedIn) {
    // Asked before any sign-in, so both are answered false and the score of 7 never appears in
    // scorePosts.
    service.postScore("board", 7, record());
    service.reportAchievement("first", 100.0, record());
    service.answerSignIn(true);
    // An empty callback is accepted and adds nothing to answers, which leaves exactly the four
    // results of the posts and reports.
    service.authenticate({});
    // The queue has not run since the sign-in, yet this score already counts as posted while
    // signed in.
    service.postScore("board", 12, record());
    service.reportAchievement("first", 100.0, record());
    service.showLeaderboards();
    service.showAchievements();
    MainThreadQueue::instance().runPending();

    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true}));
    using Post = HeadlessGamesService::ScorePost;
    using Report = HeadlessGamesService::AchievementReport;
    using Screen = HeadlessGamesService::Screen;
    EXPECT_EQ(service.scorePosts(), (std::vector<Post>{{"board", 12}}));
    EXPECT_EQ(service.achievementReports(), (std::vector<Report>{{"first", 100.0}}));
    EXPECT_EQ(service.screensShown(),
              (std::vector<Screen>{Screen::Leaderboards, Screen::Achievements}));
}

TEST_F(HeadlessGamesServiceTest, ANewRunAnswersNothingTheLastRunAskedFor) {
    setGamesService(nullptr);
    auto* headless = headlessGamesService();
    ASSERT_NE(headless, nullptr);
    // The request is settled before the reset but its callback has not run. After the reset the
    // callback is dropped, while the service itself stays signed in.
    headless->authenticate(record());
    headless->answerSignIn(true);
    ProcessStatics::resetAll();
    MainThreadQueue::instance().runPending();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(headless->isSignedIn());
    // The service belongs to the process and is now signed in, so the test ends with the same call
    // it began with.
    setGamesService(nullptr);
}

} // namespace
} // namespace tp
