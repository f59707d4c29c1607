// Sign-in, achievements, the games-service screens and the screen share.
#include <framework/services/pop_up.h>
#include <framework/services/score_manager.h>
#include <framework/services/social_service.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/app_settings.h>
#include <platform/services/games_service.h>
#include <platform/services/screen_capture.h>
#include <platform/text/number_text.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace framework {

namespace {

// Ties button presses and the component's lifecycle to the games service, the permission bridge
// and screen capture. awake builds the score-to-achievement table, then start signs in if
// isEnabled is set and the stored flag does not say logged out, and subscribes to the permission
// answers. Login is the shared way in: CheckLogin and both screen buttons go through it, and its
// answer updates the stored flag. Share either captures at once or marks a request as pending, and
// the permission handlers pick it up from there.
constexpr double kUnlockedProgress = 100.0;

// Uses the current engine instead of a component's, because a sign-in answer can arrive after the
// scene is gone. With no engine the flag is left as it was.
void setLoggedOut(bool loggedOut) {
    if (tp::Engine* engine = tp::Engine::currentOrNull())
        engine->prefs().setInt(SocialService::kLoggedOutKey, loggedOut ? 1 : 0);
}

// A free function that finds the pop-up through its static handle, so a late sign-in answer can
// call it without a live SocialService.
void showNetworkProblem() {
    if (PopUp* popUp = PopUp::Instance.get())
        popUp->Open(
            "", SocialService::kNetworkProblem, "", "OK", false, [](bool) {}, [](bool) {});
    else
        tp::logError("SocialService: no PopUp to show the network notice");
}

void showLeaderboards() {
    tp::gamesService().showLeaderboards();
}

void showAchievements() {
    tp::gamesService().showAchievements();
}

// A key that is not an integer loses just its own entry: "250" is stored as 250, while "abc" is
// logged and skipped. If two keys parse to the same number, the later one wins.
std::map<int32_t, std::string> achievementTable(const tp::Component& owner) {
    std::map<int32_t, std::string> table;
    try {
        for (const auto& [score, identifier] :
             tp::appSettings().getStringTable(SocialService::kAchievementsSetting)) {
            if (const auto value = tp::parseInt32(score))
                table[*value] = identifier;
            else
                tp::logError(tp::describeOwner(&owner) + ": the achievement key \"" + score +
                             "\" of " + tp::appSettings().source() +
                             " is not a score value; skipped");
        }
    } catch (const tp::SettingsError& e) {
        // A settings failure is logged and not passed on, so awake still completes. Score lookups
        // then simply find no match.
        tp::logError(tp::describeOwner(&owner) + ": no achievements: " + e.what());
    }
    return table;
}

// The score as the table's keys hold it; a score past the int range matches none.
std::optional<int32_t> scoreKey(double score) {
    // Written as a negated range test so that NaN, which fails each comparison, is rejected too.
    // The test must come before the cast, since converting an out-of-range double to an integer is
    // undefined.
    if (!(score >= std::numeric_limits<int32_t>::min() &&
          score <= std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(score);
}

} // namespace

void SocialService::describe(tp::TypeDecl<SocialService>& d) {
    using S = SocialService;
    // UnlockAchievement is overloaded, so the cast selects the version without arguments for
    // binding.
    d.field("isEnabled", &S::isEnabled)
        .method("Share", &S::Share)
        .method("ShowLeaderBoard", &S::ShowLeaderBoard)
        .method("ShowAchievement", &S::ShowAchievement)
        .method("LogOut", &S::LogOut)
        .method("UnlockAchievement", static_cast<void (S::*)()>(&S::UnlockAchievement))
        .method("Login", &S::Login)
        .method("CheckLogin", &S::CheckLogin)
        .method("SetLoginStatus", &S::SetLoginStatus);
}

void SocialService::awake() {
    achievements = achievementTable(*this);
}

// An enable that comes before start does nothing here, as start makes the first subscription.
// Later enables restore what onDisable removed.
void SocialService::onEnable() {
    if (started_)
        subscribe();
}

void SocialService::start() {
    started_ = true;
    if (isEnabled)
        CheckLogin();
    subscribe();
}

void SocialService::onDisable() {
    unsubscribe();
}

// Only the live service hears the bridge: a destroyed one of an earlier scene must not react.
void SocialService::subscribe() {
    // A second subscription would overwrite the stored ids, and the first set could then no longer
    // be removed.
    if (subscribed_)
        return;
    subscribed_ = true;
    grantedId_ = NativeActivity::OnPermissionGranted.subscribe(
        *this, [this](const std::string& p) { OnPermissionGranted(p); });
    deniedOnceId_ = NativeActivity::OnPermissionDeniedOnce.subscribe(
        *this, [this](const std::string& p) { OnPermissionDeniedOnce(p); });
    deniedForeverId_ = NativeActivity::OnPermissionDeniedForever.subscribe(
        *this, [this](const std::string& p) { OnPermissionDeniedForever(p); });
}

void SocialService::unsubscribe() {
    if (!subscribed_)
        return;
    subscribed_ = false;
    NativeActivity::OnPermissionGranted.unsubscribe(grantedId_);
    NativeActivity::OnPermissionDeniedOnce.unsubscribe(deniedOnceId_);
    NativeActivity::OnPermissionDeniedForever.unsubscribe(deniedForeverId_);
}

void SocialService::CheckLogin() {
    if (IsAlreadyLoggedIn())
        Login([](bool) {});
}

bool SocialService::IsAlreadyLoggedIn() {
    return engine().prefs().getInt(kLoggedOutKey) == 0;
}

void SocialService::SetLoginStatus(bool signedIn) {
    setLoggedOut(!signedIn);
}

// Changes the stored flag without calling the games service. The effect is that CheckLogin skips
// its sign-in from then on.
void SocialService::LogOut() {
    setLoggedOut(true);
}

void SocialService::Login(tp::BoolCallback callback) {
    tp::GamesService& games = tp::gamesService();
    // Already signed in: the callback runs before Login returns, and the stored flag is not
    // touched.
    if (games.isSignedIn()) {
        if (callback)
            callback(true);
        return;
    }
    // The answer may come after this scene is gone: it captures no component.
    games.authenticate([callback = std::move(callback)](bool ok) {
        // A failed attempt is stored as logged out, so the next start does not retry by itself.
        setLoggedOut(!ok);
        if (callback)
            callback(ok);
    });
}

// The match is exact, not a threshold: with an entry at 250, a score of 250.9 truncates to 250 and
// unlocks it, but 251 finds nothing.
void SocialService::UnlockAchievement() {
    const auto key = scoreKey(ScoreManager::score);
    if (!key)
        return;
    if (const auto it = achievements.find(*key); it != achievements.end())
        UnlockAchievement(it->second);
}

// While signed out the report is dropped, not queued for later.
void SocialService::UnlockAchievement(const std::string& identifier) {
    tp::GamesService& games = tp::gamesService();
    if (games.isSignedIn())
        games.reportAchievement(identifier, kUnlockedProgress, [](bool) {});
}

// Asks the local preference store, not the games service; a value of exactly 1 counts as unlocked.
bool SocialService::IsAchievementAlreadyUnlocked(const std::string& identifier) {
    return engine().prefs().getInt(identifier) == 1;
}

// Takes a plain function pointer so that the sign-in answer captures nothing belonging to this
// component.
void SocialService::showScreenAfterSignIn(void (*show)()) {
    if (tp::gamesService().isSignedIn()) {
        show();
        return;
    }
    Login([show](bool ok) {
        if (ok)
            show();
        else
            showNetworkProblem();
    });
}

void SocialService::ShowLeaderBoard() {
    showScreenAfterSignIn(showLeaderboards);
}

void SocialService::ShowAchievement() {
    showScreenAfterSignIn(showAchievements);
}

void SocialService::Share(bool askPermission) {
    if (!askPermission || NativeActivity::IsPermitted(kSharePermission)) {
        startSequence(capture());
        return;
    }
    // Set before the request, so that an answer delivered during the call is still recognised as
    // ours.
    sharePending_ = true;
    NativeActivity::RequestPremission(kSharePermission);
}

// Clearing the flag makes one request lead to one reaction. The text comparison filters out
// answers about other permissions, which arrive through the same events.
bool SocialService::takePendingShare(const std::string& permission) {
    if (!sharePending_ || permission != NativeActivity::GetPermissionString(kSharePermission))
        return false;
    sharePending_ = false;
    return true;
}

void SocialService::OnPermissionGranted(const std::string& permission) {
    if (takePendingShare(permission))
        Share(false);
}

// The first callback asks for the permission again, the second captures without it.
void SocialService::OnPermissionDeniedOnce(const std::string& permission) {
    if (!takePendingShare(permission))
        return;
    PopUp* popUp = PopUp::Instance.get();
    if (!popUp) {
        tp::logError(tp::describeOwner(this) + ": no PopUp to ask for the share permission");
        return;
    }
    // The pop-up can outlast this service, so the callbacks hold a handle and check it when
    // pressed.
    const tp::Handle<SocialService> self = this;
    popUp->Open(
        "", kShareQuestion, "ACCEPT", "SHARE ANYWAY", false,
        [self](bool) {
            if (SocialService* live = self.get())
                live->Share(true);
        },
        [self](bool) {
            if (SocialService* live = self.get())
                live->Share(false);
        });
}

// Goes ahead as after a grant, passing false so that the permission is not requested again.
void SocialService::OnPermissionDeniedForever(const std::string& permission) {
    if (takePendingShare(permission))
        Share(false);
}

tp::Sequence SocialService::capture() {
    co_await tp::EndOfFrame{};
    // The image is taken and, as nothing shares it yet, let go.
    (void)tp::captureScreen(engine());
}

} // namespace framework
