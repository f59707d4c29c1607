// The plug-in message table, the permission stand-in, web addresses and the headless capture.
#include <platform/core/engine.h>
#include <platform/core/process_statics.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/app_settings.h>
#include <platform/services/main_thread_queue.h>
#include <platform/services/permission_plugin.h>
#include <platform/services/platform_messages.h>
#include <platform/services/screen_capture.h>
#include <platform/services/web_browser.h>

#include <gtest/gtest.h>
#include <tests/support/log_watch.h>

#include <string>
#include <vector>

namespace tp {
namespace {

class OutsideServicesTest : public testing::Test {
protected:
    OutsideServicesTest() { ProcessStatics::resetAll(); }
    ~OutsideServicesTest() override {
        ProcessStatics::resetAll();
        // A test may have put in its own plug-in or settings, as the desktop plug-in test does;
        // these calls keep them from reaching the next test.
        setPermissionPlugin(nullptr);
        setWebBrowser(nullptr);
        setAppSettings({});
    }
    void deliverPosted() { MainThreadQueue::instance().runPending(); }

    std::vector<std::string> heard;
};

TEST_F(OutsideServicesTest, MessagesReachTheHandlersOfTheirObjectAndMethodOnly) {
    PlatformMessages& messages = PlatformMessages::instance();
    messages.add("Bridge", "_OnA", [&](const std::string& a) { heard.push_back("A " + a); });
    // Shares the method name but not the object, so it must stay silent when Bridge is addressed.
    messages.add("Other", "_OnA", [&](const std::string& a) { heard.push_back("other " + a); });
    messages.post("Bridge", "_OnA", "x");
    EXPECT_TRUE(heard.empty()) << "posted messages wait for the main thread";
    deliverPosted();
    EXPECT_EQ(heard, std::vector<std::string>{"A x"});
    test_support::CapturedLog logged;
    // Bridge exists but has no such method, and the next call has the method but no such object.
    // Both return false and leave a log line.
    EXPECT_FALSE(messages.deliver("Bridge", "_OnB", "y"));
    EXPECT_FALSE(messages.deliver("Nobody", "_OnA", "y"));
    const std::string log = logged.text();
    EXPECT_NE(log.find("_OnB to \"Bridge\": no object answers it"), std::string::npos) << log;
    EXPECT_NE(log.find("_OnA to \"Nobody\""), std::string::npos) << log;
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(OutsideServicesTest, AHandlerRemovedByAnEarlierOneIsNotCalled) {
    PlatformMessages& messages = PlatformMessages::instance();
    // The first handler captures this by reference, because the id exists only once the second
    // handler has been added. It must be assigned before the first delivery.
    PlatformMessages::Id second = 0;
    messages.add("Bridge", "_On", [&](const std::string&) {
        heard.push_back("first");
        messages.remove(second);
    });
    second = messages.add("Bridge", "_On", [&](const std::string&) { heard.push_back("second"); });
    // The first handler removes the second while this message is still being handed out, and the
    // second must then be skipped.
    EXPECT_TRUE(messages.deliver("Bridge", "_On", ""));
    // Removes the same id once more, so removing a handler that is already gone has to be
    // harmless.
    EXPECT_TRUE(messages.deliver("Bridge", "_On", ""));
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));
}

TEST_F(OutsideServicesTest, TheHeadlessPluginAnswersAsToldAndRemembersAGrant) {
    PlatformMessages::instance().add(
        PermissionPlugin::kReceiverObject, PermissionPlugin::kGrantedMessage,
        [&](const std::string& p) { heard.push_back("granted " + p); });
    PlatformMessages::instance().add(PermissionPlugin::kReceiverObject,
                                     PermissionPlugin::kDeniedForeverMessage,
                                     [&](const std::string& p) { heard.push_back("never " + p); });
    HeadlessPermissionPlugin& plugin = *headlessPermissionPlugin();
    EXPECT_FALSE(plugin.hasPermission("p.CAMERA"));
    plugin.requestPermission("p.CAMERA");
    deliverPosted();
    EXPECT_TRUE(heard.empty()) << "no answer told yet: the request waits";
    // This answer settles the waiting camera request. The next one finds no request waiting and is
    // kept for p.SMS, which is asked for afterwards.
    plugin.answerNext(PermissionAnswer::Granted);
    plugin.answerNext(PermissionAnswer::DeniedForever);
    plugin.requestPermission("p.SMS");
    deliverPosted();
    EXPECT_EQ(heard, (std::vector<std::string>{"granted p.CAMERA", "never p.SMS"}));
    EXPECT_TRUE(plugin.hasPermission("p.CAMERA"));
    EXPECT_TRUE(plugin.isPermissionDeniedForever("p.SMS"));
    // Requests are listed in the order asked, whatever their answer was.
    EXPECT_EQ(plugin.requests(), (std::vector<std::string>{"p.CAMERA", "p.SMS"}));
}

TEST_F(OutsideServicesTest, TheDesktopPluginPermitsAndGrantsEveryRequest) {
    // The plug-in is handed over by unique_ptr, so the process owns it until another replaces it.
    setPermissionPlugin(std::make_unique<PermittingPermissionPlugin>());
    PlatformMessages::instance().add(PermissionPlugin::kReceiverObject,
                                     PermissionPlugin::kGrantedMessage,
                                     [&](const std::string& p) { heard.push_back(p); });
    // Permission is held before anything is requested; the request still sends the granted
    // message, so callers waiting for it are answered.
    EXPECT_TRUE(permissionPlugin().hasPermission("p.CAMERA"));
    permissionPlugin().requestPermission("p.CAMERA");
    deliverPosted();
    EXPECT_EQ(heard, std::vector<std::string>{"p.CAMERA"});
}

// One address and whether isPlainWebAddress should accept it.
struct AddressCase {
    const char* address;
    bool plain;
};

class WebAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, OnlyPlainHttpAndHttpsAddressesOpen) {
    EXPECT_EQ(isPlainWebAddress(GetParam().address), GetParam().plain) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(Addresses, WebAddress,
                         testing::Values(AddressCase{"https://example.org/page?id=1", true},
                                         AddressCase{"http://example.org", true},
                                         AddressCase{"https://", false},
                                         AddressCase{"https:///etc/passwd", false},
                                         AddressCase{"file:///etc/passwd", false},
                                         AddressCase{"javascript:alert(1)", false},
                                         AddressCase{"https://example.org/a b", false},
                                         AddressCase{"https://example.org/\n--flag", false},
                                         AddressCase{"-https://example.org", false},
                                         AddressCase{"", false}));

TEST_F(OutsideServicesTest, OnlyAddressesOfTheSettingsAreOpened) {
    // The dotted name addresses.store reads the key store inside the object addresses. The second
    // argument names the source, and that name turns up in the log message checked below.
    setAppSettings(AppSettings::fromJson(
        {{"addresses", {{"store", "https://example.org/store"}, {"bad", "file:///tmp/x"}}}},
        "test settings"));
    HeadlessWebBrowser& browser = *headlessWebBrowser();
    EXPECT_TRUE(openSettingsAddress("addresses.store"));
    test_support::CapturedLog logged;
    // This entry exists but has the wrong scheme, while the next one does not exist. Each gets its
    // own message, so a log tells the two mistakes apart.
    EXPECT_FALSE(openSettingsAddress("addresses.bad"));
    EXPECT_FALSE(openSettingsAddress("addresses.none"));
    const std::string log = logged.text();
    EXPECT_NE(log.find("\"addresses.bad\" of test settings is not an http or https address"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("no address \"addresses.none\""), std::string::npos) << log;
    // The refused addresses never reached the browser.
    EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://example.org/store"});
}

TEST_F(OutsideServicesTest, HeadlessTheCaptureIsABlackImageOfTheScreensSize) {
    PreferenceStore prefs = PreferenceStore::inMemory();
    Engine engine(prefs, nullptr);
    engine.input().setScreenSize(30, 20);
    // The list of captures outlives a single test, so it is emptied first for the exact comparison
    // below and again at the end.
    clearCapturesTaken();
    const RgbImage image = captureScreen(engine);
    EXPECT_EQ(image.width, 30);
    EXPECT_EQ(image.height, 20);
    // Three bytes for each pixel, 30 * 20 * 3 = 1800 in all, every one zero.
    EXPECT_EQ(image.pixels, std::vector<uint8_t>(30 * 20 * 3, 0));
    EXPECT_EQ(capturesTaken(), (std::vector<CaptureTaken>{{30, 20}}));
    clearCapturesTaken();
}

} // namespace
} // namespace tp
