// The process's browser slot and the settings-only way to open an address.
#include <platform/core/log.h>
#include <platform/services/app_settings.h>
#include <platform/services/web_browser.h>

namespace tp {

namespace {

// Opens web addresses by setting name. The address is read from the settings and checked for form,
// and only then handed to the browser in the slot; a failure on the way is logged and opens
// nothing.
std::unique_ptr<WebBrowser>& slot() {
    static std::unique_ptr<WebBrowser> browser;
    return browser;
}

} // namespace

WebBrowser& webBrowser() {
    auto& browser = slot();
    // Filled on first use, and again after setWebBrowser(nullptr), then with an empty record.
    if (!browser)
        browser = std::make_unique<HeadlessWebBrowser>();
    return *browser;
}

void setWebBrowser(std::unique_ptr<WebBrowser> browser) {
    slot() = std::move(browser);
}

HeadlessWebBrowser* headlessWebBrowser() {
    return dynamic_cast<HeadlessWebBrowser*>(&webBrowser());
}

bool isPlainWebAddress(std::string_view address) {
    std::string_view rest;
    if (address.starts_with("https://"))
        rest = address.substr(8);
    else if (address.starts_with("http://"))
        rest = address.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/')
        return false;
    for (const char c : rest)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return false;
    return true;
}

bool openSettingsAddress(std::string_view settingKey) {
    const AppSettings& settings = appSettings();
    if (!settings.has(settingKey)) {
        logError("web: the settings (" + settings.source() + ") have no address \"" +
                 std::string(settingKey) + "\"; nothing opened");
        return false;
    }
    std::string address;
    // A key that is present can still fail to read as a string; the exception ends here as a
    // logged false.
    try {
        address = settings.getString(settingKey);
    } catch (const SettingsError& e) {
        logError(std::string("web: ") + e.what() + "; nothing opened");
        return false;
    }
    if (!isPlainWebAddress(address)) {
        logError("web: the setting \"" + std::string(settingKey) + "\" of " + settings.source() +
                 " is not an http or https address; nothing opened");
        return false;
    }
    webBrowser().open(address);
    // True means the address was handed over, not that a page was shown.
    return true;
}

} // namespace tp
