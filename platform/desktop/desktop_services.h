// The desktop's forms of the outside services: what a desktop has, or a log line where it has
// nothing of its own.
#pragma once

#include <platform/services/attribution_service.h>
#include <platform/services/games_service.h>
#include <platform/services/web_browser.h>

namespace tp {

// Events go to stderr: a desktop build has no attribution account.
class LoggedAttributionService final : public AttributionService {
public:
    void sendEvent(const std::string& name, const nlohmann::json& parameters) override;
};

// A desktop has no games service: sign-in succeeds, and what would be sent or shown goes to
// stderr.
class LoggedGamesService final : public GamesService {
public:
    bool isSignedIn() const override { return signedIn_; }
    void authenticate(Done done) override;
    void reportAchievement(const std::string& achievement, double progress, Done done) override;
    void postScore(const std::string& leaderboard, int64_t score, Done done) override;
    void showLeaderboards() override;
    void showAchievements() override;

private:
    bool signedIn_ = false;
};

// The system browser, through SDL (no shell).
class SdlWebBrowser final : public WebBrowser {
public:
    void open(const std::string& address) override;
};

// Sets the desktop forms as the process's services; uninstall goes back to the stand-ins.
void installDesktopServices();
void uninstallDesktopServices();

} // namespace tp
