// The outside games service (sign-in, leaderboards, achievements) as the games use it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tp {

// Completions come on the main thread, between frames (MainThreadQueue), never inside the call
// that caused them. Implementations keep at most one sign-in in flight: asking again while one
// runs waits for the same answer.
class GamesService {
public:
    using Done = std::function<void(bool ok)>;

    GamesService();
    virtual ~GamesService() = default;
    GamesService(const GamesService&) = delete;
    GamesService& operator=(const GamesService&) = delete;

    virtual bool isSignedIn() const = 0;
    virtual void authenticate(Done done) = 0;
    // Progress in percent; 100 unlocks.
    virtual void reportAchievement(const std::string& achievement, double progress, Done done) = 0;
    virtual void postScore(const std::string& leaderboard, int64_t score, Done done) = 0;
    virtual void showLeaderboards() = 0;
    virtual void showAchievements() = 0;

    // A new run of the application: what the last run asked for is answered to nobody.
    virtual void resetRun();

protected:
    // Queued for the main thread; dropped if this service is gone or reset by then. An empty
    // callback is skipped.
    void answer(Done done, bool ok);

private:
    std::shared_ptr<int32_t> runToken_;
};

// The process's games service; HeadlessGamesService unless a front end set another.
GamesService& gamesService();
// nullptr goes back to the headless stand-in.
void setGamesService(std::unique_ptr<GamesService> service);

} // namespace tp
