// The desktop's outside services.
#include <platform/core/log.h>
#include <platform/desktop/desktop_services.h>
#include <platform/services/permission_plugin.h>

#include <SDL2/SDL.h>

namespace tp {

void LoggedAttributionService::sendEvent(const std::string& name,
                                         const nlohmann::json& parameters) {
    logInfo("attribution event " + name + " " +
            parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void SdlWebBrowser::open(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0)
        logError("web: the system browser does not open " + address + ": " + SDL_GetError());
}

void installDesktopServices() {
    setAttributionService(std::make_unique<LoggedAttributionService>());
    setWebBrowser(std::make_unique<SdlWebBrowser>());
    setPermissionPlugin(std::make_unique<PermittingPermissionPlugin>());
}

void uninstallDesktopServices() {
    setAttributionService(nullptr);
    setWebBrowser(nullptr);
    setPermissionPlugin(nullptr);
}

} // namespace tp
