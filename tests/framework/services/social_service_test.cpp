// Sign-in, achievements, the games-service screens and the share behind the permission bridge.
#include "dialog_scene_fixture.h"

#include <framework/services/native_activity.h>
#include <framework/services/score_manager.h>
#include <framework/services/social_service.h>
#include <platform/services/app_settings.h>
#include <platform/services/games_service.h>
#include <platform/services/headless_games_service.h>
#include <platform/services/main_thread_queue.h>
#include <platform/services/permission_plugin.h>
#include <platform/services/platform_messages.h>
#include <platform/services/screen_capture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework::test {
namespace {

// Plays the device's part for a SocialService: tests queue or post permission answers, settle
// sign-ins and then count requests, captures, reports and screens. Permission answers travel as
// platform messages to the NativeActivity bridge, which passes them on to the service that is
// waiting. Sign-in results go through the headless games service and leave their mark in the
// logged-out preference. Answers take effect over later frames, so tests run frames before they
// check.
constexpr const char* kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

class SocialServiceTest : public DialogSceneTest {
protected:
    SocialServiceTest() {
        tp::installMainThreadQueue(*engine);
        // Services, captures and settings are global. They are cleared here and in the destructor,
        // so that counts such as captures() start from zero in each test.
        tp::setGamesService(nullptr);
        tp::setPermissionPlugin(nullptr);
        tp::clearCapturesTaken();
        // Achievement ids are looked up by the score written as text: a score of 75 finds
        // "ach-75".
        tp::setAppSettings(tp::AppSettings::fromJson(
            {{"games", {{"achievements", {{"75", "ach-75"}, {"100", "ach-100"}}}}}},
            "test settings"));
        // The bridge takes the name NativeActivity for its object, whatever it was created as, and
        // answer() posts to that name. Without this object the posted answers would have no
        // receiver.
        engine->createObject("Bridge").addComponent<NativeActivity>();
    }
    ~SocialServiceTest() override {
        tp::setAppSettings({});
        tp::setGamesService(nullptr);
        tp::setPermissionPlugin(nullptr);
        tp::clearCapturesTaken();
    }

    SocialService& addService(bool signInAtStart = false) {
        tp::GameObject& object = engine->createObject("Social");
        auto& service = object.addComponent<SocialService>();
        // Set after the component is added but before its first frame, which is when the service
        // decides whether to sign in.
        service.isEnabled = signInAtStart;
        frames(1);
        return service;
    }
    tp::HeadlessGamesService& games() { return *tp::headlessGamesService(); }
    tp::HeadlessPermissionPlugin& plugin() { return *tp::headlessPermissionPlugin(); }
    // As the plug-in sends it: delivered between frames.
    void answer(const char* message, const std::string& permission) {
        // Two frames give the message time to arrive and a capture that it sets off time to be
        // taken.
        tp::PlatformMessages::instance().post(NativeActivity::kObjectName, message, permission);
        frames(2);
    }
    size_t captures() { return tp::capturesTaken().size(); }
    bool dialogShows(const char* text) {
        // The text is read only when the pop-up is open.
        return popUp().IsOpen() && textOf("/PopUpCanvas/Box/Details") == text;
    }
};

// No answer is queued in the plug-in, so the request from Share stays pending until the test posts
// one. The CAMERA answer does not use it up, since the storage answer after it still captures.
// That one does: a further grant captures nothing and a late denial opens no dialog.
TEST_F(SocialServiceTest, OnlyTheAnswerToThePendingStorageRequestCapturesAndOnlyOnce) {
    SocialService& service = addService();
    answer(tp::PermissionPlugin::kGrantedMessage, kStorage);
    EXPECT_EQ(captures(), 0u) << "an answer nobody asked for";

    service.Share(true);
    EXPECT_EQ(plugin().requests(), std::vector<std::string>{kStorage});
    answer(tp::PermissionPlugin::kGrantedMessage, "android.permission.CAMERA");
    EXPECT_EQ(captures(), 0u) << "an answer for another permission";
    answer(tp::PermissionPlugin::kGrantedMessage, kStorage);
    EXPECT_EQ(captures(), 1u);
    answer(tp::PermissionPlugin::kGrantedMessage, kStorage);
    answer(tp::PermissionPlugin::kDeniedOnceMessage, kStorage);
    EXPECT_EQ(captures(), 1u);
    EXPECT_FALSE(popUp().IsOpen());
}

TEST_F(SocialServiceTest, DeniedOnceAsksOnceAndAcceptAsksTheDeviceAgain) {
    SocialService& service = addService();
    // Queued before Share, which asks the plug-in at once and needs the reply ready.
    plugin().answerNext(tp::PermissionAnswer::DeniedOnce);
    service.Share(true);
    frames(kOpenFrames + 2);
    EXPECT_TRUE(dialogShows(SocialService::kShareQuestion));
    EXPECT_EQ(textOf("/PopUpCanvas/Box/Submit/Label"), "ACCEPT");
    EXPECT_EQ(textOf("/PopUpCanvas/Box/Cancel/Label"), "SHARE ANYWAY");
    // Submit is what sends the second request, so its answer has to be queued first.
    plugin().answerNext(tp::PermissionAnswer::Granted);
    popUp().Submit();
    frames(kCloseFrames + 3);
    // One request came from Share and one from ACCEPT. The denial itself captured nothing, so the
    // single capture belongs to the grant.
    EXPECT_EQ(plugin().requests().size(), 2u);
    EXPECT_EQ(captures(), 1u);
    // Granted now: a share captures without asking.
    service.Share(true);
    frames(1);
    EXPECT_EQ(plugin().requests().size(), 2u);
    EXPECT_EQ(captures(), 2u);
}

TEST_F(SocialServiceTest, ShareAnywayAndDeniedForGoodCaptureWithoutThePermission) {
    SocialService& service = addService();
    plugin().answerNext(tp::PermissionAnswer::DeniedOnce);
    service.Share(true);
    frames(kOpenFrames + 2);
    // Cancel carries the label SHARE ANYWAY here, so it goes on to capture instead of giving up
    // the share, and it sends no new request.
    popUp().Cancel();
    frames(kCloseFrames + 3);
    EXPECT_EQ(captures(), 1u);
    // The permission is still missing, so the next share asks again. A denial for good captures
    // straight away, without the question; two shares thus make two requests and two captures.
    plugin().answerNext(tp::PermissionAnswer::DeniedForever);
    service.Share(true);
    frames(3);
    EXPECT_EQ(captures(), 2u);
    EXPECT_EQ(plugin().requests().size(), 2u);
}

// A scene load replaces the service: the one that asked is gone, and its answer moves no other.
TEST_F(SocialServiceTest, AnAnswerToAServiceOfAnEarlierSceneMovesNoLaterOne) {
    SocialService& first = addService();
    first.Share(true);
    // Destroyed while its request is still open. The grant that comes later must not be taken up
    // by the second service, which has asked for nothing yet.
    engine->destroy(&first.gameObject());
    frames(1);
    SocialService& second = addService();
    answer(tp::PermissionPlugin::kGrantedMessage, kStorage);
    EXPECT_EQ(captures(), 0u);
    // The second service needs a request of its own before a grant counts, which shows that the
    // stale answer did not leave it blocked.
    second.Share(true);
    answer(tp::PermissionPlugin::kGrantedMessage, kStorage);
    EXPECT_EQ(captures(), 1u);
}

// A failed sign-in stores 1 under the logged-out key, and the next service to start reads it and
// does not try: the count stays at 1. With the key put back to 0 the third service signs in, and
// success leaves the key at 0.
TEST_F(SocialServiceTest, StartSignsInUnlessTheLastSignInFailedOrWasLeft) {
    addService(true);
    EXPECT_EQ(games().signInsStarted(), 1);
    games().answerSignIn(false);
    frames(1);
    EXPECT_EQ(prefs.getInt(SocialService::kLoggedOutKey), 1);
    addService(true);
    EXPECT_EQ(games().signInsStarted(), 1);
    prefs.setInt(SocialService::kLoggedOutKey, 0);
    addService(true);
    EXPECT_EQ(games().signInsStarted(), 2);
    games().answerSignIn(true);
    frames(1);
    EXPECT_EQ(prefs.getInt(SocialService::kLoggedOutKey), 0);
}

// The lookup uses the whole-number form of the score, not the nearest threshold below it: 76 finds
// nothing, while 100.5 finds the entry for 100. The reported value is 100.0 for both achievements,
// so it does not follow the score.
TEST_F(SocialServiceTest, TheAchievementOfTheExactScoreIsReportedWhileSignedIn) {
    SocialService& service = addService();
    ScoreManager::score = 75;
    service.UnlockAchievement();
    EXPECT_TRUE(games().achievementReports().empty()) << "signed out";
    // Given before Login asks, the answer is held for that sign-in. Login also accepts a missing
    // callback.
    games().answerSignIn(true);
    service.Login(nullptr);
    frames(1);
    service.UnlockAchievement();
    ScoreManager::score = 76;
    service.UnlockAchievement();
    ScoreManager::score = 100.5;
    service.UnlockAchievement();
    EXPECT_EQ(games().achievementReports(),
              (std::vector<tp::HeadlessGamesService::AchievementReport>{{"ach-75", 100.0},
                                                                        {"ach-100", 100.0}}));
}

// Asking for a screen while signed out starts a sign-in. If it fails, the notice opens in place of
// the screen; if it succeeds, the requested screen follows by itself.
TEST_F(SocialServiceTest, TheLeaderboardSignsInFirstOrShowsTheNetworkNotice) {
    SocialService& service = addService();
    service.ShowLeaderBoard();
    games().answerSignIn(false);
    frames(kOpenFrames + 2);
    EXPECT_TRUE(dialogShows(SocialService::kNetworkProblem));
    EXPECT_TRUE(games().screensShown().empty());
    EXPECT_EQ(prefs.getInt(SocialService::kLoggedOutKey), 1);
    // Closed here so that the check at the end can tell that no second notice was opened.
    popUp().Cancel();
    frames(kCloseFrames + 1);

    // The logged-out key is 1 by now, yet a second sign-in starts: the key holds back the
    // automatic one at start, not one the player asks for. The leaderboard afterwards needs no
    // third.
    service.ShowAchievement();
    games().answerSignIn(true);
    frames(1);
    service.ShowLeaderBoard();
    EXPECT_EQ(games().screensShown(), (std::vector<tp::HeadlessGamesService::Screen>{
                                          tp::HeadlessGamesService::Screen::Achievements,
                                          tp::HeadlessGamesService::Screen::Leaderboards}));
    EXPECT_EQ(games().signInsStarted(), 2);
    EXPECT_FALSE(popUp().IsOpen());
}

TEST_F(SocialServiceTest, ALaterBridgeDestroysItselfAndTheFirstKeepsItsName) {
    tp::GameObject& later = engine->createObject("Bridge");
    // A handle turns false once its object is destroyed, whereas the plain reference must not be
    // used after the next frame.
    const tp::Handle<tp::GameObject> laterHandle = &later;
    later.addComponent<NativeActivity>();
    frames(1);
    EXPECT_FALSE(laterHandle);
    EXPECT_EQ(NativeActivity::Instance->gameObject().name(), "NativeActivity");
    EXPECT_EQ(NativeActivity::GetPermissionString(AndroidPermission::ACCESS_COARSE_LOCATION),
              "android.permission.ACCESS_COARSE_LOCATION");
}

} // namespace
} // namespace framework::test
