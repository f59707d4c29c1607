// The games service stand-in of headless runs and tests: records what was sent, signs in as told.
#pragma once

#include <platform/services/games_service.h>

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// Sign-in answers are told through answerSignIn, before or after the request: an answer told
// first waits for the next sign-in. Without one a sign-in stays in flight. Scores and
// achievements are recorded and succeed only while signed in, as the real service refuses them
// otherwise. The record and the sign-in survive a new run, as the outside service would.
class HeadlessGamesService final : public GamesService {
public:
    struct ScorePost {
        std::string leaderboard;
        int64_t score = 0;
        bool operator==(const ScorePost&) const = default;
    };
    struct AchievementReport {
        std::string achievement;
        double progress = 0.0;
        bool operator==(const AchievementReport&) const = default;
    };
    enum class Screen { Leaderboards, Achievements };

    bool isSignedIn() const override { return signedIn_; }
    void authenticate(Done done) override;
    void reportAchievement(const std::string& achievement, double progress, Done done) override;
    void postScore(const std::string& leaderboard, int64_t score, Done done) override;
    void showLeaderboards() override { screensShown_.push_back(Screen::Leaderboards); }
    void showAchievements() override { screensShown_.push_back(Screen::Achievements); }
    void resetRun() override;

    // Answers the sign-in in flight, or the next one to come.
    void answerSignIn(bool ok);
    void signOut() { signedIn_ = false; }

    bool signInInFlight() const { return !waiting_.empty(); }
    int32_t signInsStarted() const { return signInsStarted_; }
    const std::vector<ScorePost>& scorePosts() const { return scorePosts_; }
    const std::vector<AchievementReport>& achievementReports() const { return achievements_; }
    const std::vector<Screen>& screensShown() const { return screensShown_; }

private:
    void finishSignIn(bool ok);

    bool signedIn_ = false;
    std::vector<Done> waiting_; // callers of the sign-in in flight
    std::deque<bool> toldAnswers_;
    int32_t signInsStarted_ = 0;
    std::vector<ScorePost> scorePosts_;
    std::vector<AchievementReport> achievements_;
    std::vector<Screen> screensShown_;
};

std::string_view screenName(HeadlessGamesService::Screen screen);

// The stand-in in use, or nullptr when a front end set another service.
HeadlessGamesService* headlessGamesService();

} // namespace tp
