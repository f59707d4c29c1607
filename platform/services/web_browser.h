// Opening a web address in the system browser, for addresses the deployment settings hold.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

class WebBrowser {
public:
    WebBrowser() = default;
    virtual ~WebBrowser() = default;
    WebBrowser(const WebBrowser&) = delete;
    WebBrowser& operator=(const WebBrowser&) = delete;

    // address is a checked http or https address (openSettingsAddress).
    virtual void open(const std::string& address) = 0;
};

// The process's browser; HeadlessWebBrowser unless a front end set another.
WebBrowser& webBrowser();
// nullptr goes back to the headless stand-in.
void setWebBrowser(std::unique_ptr<WebBrowser> browser);

// Opens the address stored in the settings under settingKey ("addresses.store_page"). Game code
// names a setting, never an address, so nothing from a save or a player reaches the browser.
// False, with a line on stderr, when the setting is missing or is not a plain http or https
// address (no blank or control character).
bool openSettingsAddress(std::string_view settingKey);
bool isPlainWebAddress(std::string_view address);

// The stand-in of headless runs and tests: a record of the addresses opened, kept across runs.
class HeadlessWebBrowser final : public WebBrowser {
public:
    void open(const std::string& address) override { opened_.push_back(address); }
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

// The stand-in in use, or nullptr when a front end set another browser.
HeadlessWebBrowser* headlessWebBrowser();

} // namespace tp
