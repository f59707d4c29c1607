// The battle game's games-service side: sign-in at start, achievements by score, the
// leaderboard and achievement screens, and the screen share behind the storage permission.
#pragma once

#include <framework/services/native_activity.h>
#include <platform/core/component.h>
#include <platform/core/event.h>
#include <platform/core/methods.h>
#include <platform/core/sequence.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <map>
#include <string>

namespace framework {

// Its operations are bound to buttons in content; nothing in code calls them.
class SocialService final : public tp::Component {
public:
    static constexpr const char* kLoggedOutKey = "CS_IS_LOGGED_IN"; // 0 or absent: signed in
    static constexpr const char* kAchievementsSetting = "games.achievements";
    static constexpr const char* kNetworkProblem = "THERE WAS A PROBLEM CONNECTING TO NETWORK!";
    static constexpr const char* kShareQuestion =
        "TO SHARE SCREENSHOT WE NEED READ AND WRITE PERMISSION!";
    static constexpr AndroidPermission kSharePermission = AndroidPermission::WRITE_EXTERNAL_STORAGE;

    bool isEnabled = false; // sign in at start
    // Score value -> achievement identifier, from the settings (games-service configuration).
    std::map<int32_t, std::string> achievements;

    static void describe(tp::TypeDecl<SocialService>& d);

    // Asks for the storage permission first when askPermission and it is not granted.
    void Share(bool askPermission);
    void ShowLeaderBoard();
    void ShowAchievement();
    void LogOut();
    // The achievement whose score value is the current score, truncated.
    void UnlockAchievement();
    // Only while signed in.
    void UnlockAchievement(const std::string& identifier);
    void Login(tp::BoolCallback callback);
    void CheckLogin();
    bool IsAlreadyLoggedIn();
    void SetLoginStatus(bool signedIn);
    bool IsAchievementAlreadyUnlocked(const std::string& identifier);

    // The plug-in's answers; each acts only on the answer to this service's own pending request.
    void OnPermissionGranted(const std::string& permission);
    void OnPermissionDeniedOnce(const std::string& permission);
    void OnPermissionDeniedForever(const std::string& permission);

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    void showScreenAfterSignIn(void (*show)());
    bool takePendingShare(const std::string& permission);
    void subscribe();
    void unsubscribe();
    tp::Sequence capture();

    bool sharePending_ = false;
    bool subscribed_ = false;
    bool started_ = false;
    tp::Event<const std::string&>::Id grantedId_ = 0;
    tp::Event<const std::string&>::Id deniedOnceId_ = 0;
    tp::Event<const std::string&>::Id deniedForeverId_ = 0;
};

} // namespace framework
