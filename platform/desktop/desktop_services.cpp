// The desktop's outside services.
#include <platform/core/log.h>
#include <platform/desktop/desktop_services.h>
#include <platform/services/permission_plugin.h>
#include <platform/text/number_text.h>

#include <SDL2/SDL.h>

namespace tp {

void LoggedAttributionService::sendEvent(const std::string& name,
                                         const nlohmann::json& parameters) {
    // The indent of -1 keeps the event on one line. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default would throw.
    logInfo("attribution event " + name + " " +
            parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// signedIn_ is set before the answer, so a callback that asks isSignedIn() already gets true.
void LoggedGamesService::authenticate(Done done) {
    signedIn_ = true;
    answer(std::move(done), true);
}

// Logged in any case, but the answer is false until authenticate() has been called.
void LoggedGamesService::reportAchievement(const std::string& achievement, double progress,
                                           Done done) {
    logInfo("games service: achievement " + achievement + " at " + formatDouble(progress) + " %");
    answer(std::move(done), signedIn_);
}

void LoggedGamesService::postScore(const std::string& leaderboard, int64_t score, Done done) {
    logInfo("games service: score " + std::to_string(score) + " to " + leaderboard);
    answer(std::move(done), signedIn_);
}

void LoggedGamesService::showLeaderboards() {
    logInfo("games service: the leaderboards would show here");
}

void LoggedGamesService::showAchievements() {
    logInfo("games service: the achievements would show here");
}

// SDL returns 0 on success. A failure is only logged; the caller is not told.
void SdlWebBrowser::open(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0)
        logError("web: the system browser does not open " + address + ": " + SDL_GetError());
}

// Each call installs new objects, so the games service starts signed out again.
void installDesktopServices() {
    setAttributionService(std::make_unique<LoggedAttributionService>());
    setGamesService(std::make_unique<LoggedGamesService>());
    setWebBrowser(std::make_unique<SdlWebBrowser>());
    setPermissionPlugin(std::make_unique<PermittingPermissionPlugin>());
}

// Clears the same four services that installDesktopServices() sets; the two lists have to stay in
// step.
void uninstallDesktopServices() {
    setAttributionService(nullptr);
    setGamesService(nullptr);
    setWebBrowser(nullptr);
    setPermissionPlugin(nullptr);
}

} // namespace tp
