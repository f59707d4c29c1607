// The process's games service slot and the queued delivery of completions.
#include <platform/core/process_statics.h>
#include <platform/services/games_service.h>
#include <platform/services/headless_games_service.h>
#include <platform/services/main_thread_queue.h>

namespace tp {

// Completions are queued on the MainThreadQueue and run later if the token they hold weakly is
// still alive. The service owns that token, so a reset or its destruction drops pending answers.
// One slot keeps the process's service and resets it between runs.
GamesService::GamesService() : runToken_(std::make_shared<int32_t>(0)) {}

void GamesService::resetRun() {
    runToken_ = std::make_shared<int32_t>(0);
}

void GamesService::answer(Done done, bool ok) {
    // Calling an empty std::function would throw, later and far from the request.
    if (!done)
        return;
    MainThreadQueue::instance().post(
        [token = std::weak_ptr<int32_t>(runToken_), done = std::move(done), ok] {
            if (!token.expired())
                done(ok);
        });
}

namespace {

std::unique_ptr<GamesService>& slot() {
    static std::unique_ptr<GamesService> service;
    static const bool resetsWithRuns = [] {
        ProcessStatics::onReset([] {
            if (service)
                service->resetRun();
        });
        return true;
    }();
    (void)resetsWithRuns;
    return service;
}

} // namespace

GamesService& gamesService() {
    auto& service = slot();
    if (!service)
        service = std::make_unique<HeadlessGamesService>();
    return *service;
}

// The old service is destroyed here, its token with it, so its queued completions are dropped.
void setGamesService(std::unique_ptr<GamesService> service) {
    slot() = std::move(service);
}

} // namespace tp
