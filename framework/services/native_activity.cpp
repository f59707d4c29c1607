// The permission bridge: calls out to the plug-in, answers back as events.
#include <framework/services/native_activity.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/services/permission_plugin.h>
#include <platform/services/platform_messages.h>

#include <array>

namespace framework {

namespace {

// Turns permission values into Android permission strings, passes them to the permission plug-in
// and republishes its answers as three static events. The static calls go straight to the plug-in
// and need no instance. The answers do need one, because awake adds the message routes that lead
// to the handlers, and each handler raises one event. The table is indexed by the enum's value, so
// both lists must keep the same order: CAMERA is 5, and entry 5 gives "android.permission.CAMERA".
constexpr std::array<std::string_view, 24> kPermissionNames = {
    "ACCESS_COARSE_LOCATION",
    "ACCESS_FINE_LOCATION",
    "ADD_VOICEMAIL",
    "BODY_SENSORS",
    "CALL_PHONE",
    "CAMERA",
    "GET_ACCOUNTS",
    "PROCESS_OUTGOING_CALLS",
    "READ_CALENDAR",
    "READ_CALL_LOG",
    "READ_CONTACTS",
    "READ_EXTERNAL_STORAGE",
    "READ_PHONE_STATE",
    "READ_SMS",
    "RECEIVE_MMS",
    "RECEIVE_SMS",
    "RECEIVE_WAP_PUSH",
    "RECORD_AUDIO",
    "SEND_SMS",
    "USE_SIP",
    "WRITE_CALENDAR",
    "WRITE_CALL_LOG",
    "WRITE_CONTACTS",
    "WRITE_EXTERNAL_STORAGE",
};

void raise(tp::Event<const std::string&>& event, const std::string& permission) {
    if (event.hasSubscribers())
        event.raise(permission);
}

} // namespace

void NativeActivity::describe(tp::TypeDecl<NativeActivity>& d) {
    using N = NativeActivity;
    d.method("_OnPermissionGranted", &N::_OnPermissionGranted)
        .method("_OnPermissionDeniedOnce", &N::_OnPermissionDeniedOnce)
        .method("_OnPermissionDeniedForever", &N::_OnPermissionDeniedForever);
}

void NativeActivity::resetStatics() {
    // The instance handle and the events are static, so they outlive any one component;
    // subscribers stay attached until they are cleared here.
    Instance = nullptr;
    OnPermissionGranted.clear();
    OnPermissionDeniedOnce.clear();
    OnPermissionDeniedForever.clear();
}

std::string NativeActivity::GetPermissionString(AndroidPermission permission) {
    // A negative value becomes a huge index in this cast, so the single bound check below covers
    // both ends. A value outside the table yields the bare prefix "android.permission.".
    const auto index = static_cast<size_t>(permission);
    const std::string_view name = index < kPermissionNames.size() ? kPermissionNames[index] : "";
    return "android.permission." + std::string(name);
}

bool NativeActivity::IsPermitted(AndroidPermission permission) {
    return tp::permissionPlugin().hasPermission(GetPermissionString(permission));
}

bool NativeActivity::IsPermissionDeniedForever(AndroidPermission permission) {
    return tp::permissionPlugin().isPermissionDeniedForever(GetPermissionString(permission));
}

// The outcome is not returned: it comes back as a message to one of the handlers below, so a
// caller that needs it must subscribe to the events.
void NativeActivity::RequestPremission(AndroidPermission permission) {
    tp::permissionPlugin().requestPermission(GetPermissionString(permission));
}

void NativeActivity::_OnPermissionGranted(const std::string& permission) {
    raise(OnPermissionGranted, permission);
}

void NativeActivity::_OnPermissionDeniedOnce(const std::string& permission) {
    raise(OnPermissionDeniedOnce, permission);
}

void NativeActivity::_OnPermissionDeniedForever(const std::string& permission) {
    raise(OnPermissionDeniedForever, permission);
}

void NativeActivity::awake() {
    if (Instance) {
        // Returning before any route is added leaves routes_ empty, so the duplicate's onDestroy
        // cannot remove the first one's routes.
        engine().destroy(&gameObject());
        return;
    }
    Instance = this;
    gameObject().setName(kObjectName);
    engine().dontDestroyOnLoad(gameObject());
    tp::PlatformMessages& messages = tp::PlatformMessages::instance();
    // The routes hold a handle instead of a raw pointer and look it up at each message, so a
    // message that finds the component gone is dropped.
    const tp::Handle<NativeActivity> self = this;
    auto route = [&](const char* message, void (NativeActivity::*handler)(const std::string&)) {
        routes_.push_back(messages.add(kObjectName, message, [self, handler](const std::string& p) {
            if (NativeActivity* live = self.get())
                (live->*handler)(p);
        }));
    };
    route(tp::PermissionPlugin::kGrantedMessage, &NativeActivity::_OnPermissionGranted);
    route(tp::PermissionPlugin::kDeniedOnceMessage, &NativeActivity::_OnPermissionDeniedOnce);
    route(tp::PermissionPlugin::kDeniedForeverMessage, &NativeActivity::_OnPermissionDeniedForever);
}

void NativeActivity::onDestroy() {
    for (const uint64_t route : routes_)
        tp::PlatformMessages::instance().remove(route);
    routes_.clear();
}

} // namespace framework
