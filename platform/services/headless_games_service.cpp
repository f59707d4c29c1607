// The headless games service: a record of what was sent and sign-ins answered as told.
#include <platform/services/headless_games_service.h>

namespace tp {

// Plays a games service whose sign-in is settled by told answers. A sign-in moves through two
// queues: callers wait in one until an answer comes, and an answer told early waits in the other
// until a sign-in starts. Callers arriving while one is in flight join it, so three calls make one
// started sign-in and share its answer. Scores and achievements go by the resulting signed-in
// state.
void HeadlessGamesService::authenticate(Done done) {
    if (signedIn_) {
        answer(std::move(done), true);
        return;
    }
    const bool alreadyInFlight = !waiting_.empty();
    waiting_.push_back(std::move(done));
    if (alreadyInFlight)
        return;
    ++signInsStarted_;
    if (!toldAnswers_.empty()) {
        const bool ok = toldAnswers_.front();
        toldAnswers_.pop_front();
        finishSignIn(ok);
    }
}

void HeadlessGamesService::answerSignIn(bool ok) {
    if (waiting_.empty())
        toldAnswers_.push_back(ok);
    else
        finishSignIn(ok);
}

void HeadlessGamesService::finishSignIn(bool ok) {
    // The list is emptied before anyone is answered, so an authenticate made in response to a
    // failure starts a new sign-in instead of joining the finished one.
    signedIn_ = ok;
    auto callers = std::move(waiting_);
    waiting_.clear();
    for (auto& done : callers)
        answer(std::move(done), ok);
}

void HeadlessGamesService::reportAchievement(const std::string& achievement, double progress,
                                             Done done) {
    if (signedIn_)
        achievements_.push_back({achievement, progress});
    answer(std::move(done), signedIn_);
}

void HeadlessGamesService::postScore(const std::string& leaderboard, int64_t score, Done done) {
    if (signedIn_)
        scorePosts_.push_back({leaderboard, score});
    answer(std::move(done), signedIn_);
}

// Callers still waiting are dropped unanswered.
void HeadlessGamesService::resetRun() {
    GamesService::resetRun();
    waiting_.clear();
}

std::string_view screenName(HeadlessGamesService::Screen screen) {
    return screen == HeadlessGamesService::Screen::Leaderboards ? "leaderboards" : "achievements";
}

HeadlessGamesService* headlessGamesService() {
    return dynamic_cast<HeadlessGamesService*>(&gamesService());
}

} // namespace tp
