// The connectivity probe of the framework.

#include <framework/utilities/cnetwork.h>
#include <platform/services/app_settings.h>
#include <platform/services/web_probe.h>

#include <chrono>
#include <string>

namespace framework {

// Takes the probe address from the app settings and hands it to the platform's web probe with the
// time limit; a settings error answers before any probe is made.
bool CNetwork::HasInternet() {
    std::string address;
    try {
        address = tp::appSettings().getString(kProbeAddressSetting);
    } catch (const tp::SettingsError&) {
        return false;
    }
    return tp::webAddressOpens(address, std::chrono::milliseconds(kTimeoutMilliseconds));
}

} // namespace framework
