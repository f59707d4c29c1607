// The bridge to the publisher's permission plug-in: its calls, and its answers turned into three
// process-wide events.
#pragma once

#include <platform/core/component.h>
#include <platform/core/event.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

enum class AndroidPermission : int32_t {
    ACCESS_COARSE_LOCATION,
    ACCESS_FINE_LOCATION,
    ADD_VOICEMAIL,
    BODY_SENSORS,
    CALL_PHONE,
    CAMERA,
    GET_ACCOUNTS,
    PROCESS_OUTGOING_CALLS,
    READ_CALENDAR,
    READ_CALL_LOG,
    READ_CONTACTS,
    READ_EXTERNAL_STORAGE,
    READ_PHONE_STATE,
    READ_SMS,
    RECEIVE_MMS,
    RECEIVE_SMS,
    RECEIVE_WAP_PUSH,
    RECORD_AUDIO,
    SEND_SMS,
    USE_SIP,
    WRITE_CALENDAR,
    WRITE_CALL_LOG,
    WRITE_CONTACTS,
    WRITE_EXTERNAL_STORAGE,
};

// The first one created; it renames its object to the name the plug-in answers to and keeps it
// across scene loads, and a later one destroys its own object.
class NativeActivity final : public tp::Component {
public:
    static constexpr const char* kObjectName = "NativeActivity";

    static inline tp::Handle<NativeActivity> Instance;
    // The argument is the permission text the plug-in answered for.
    static inline tp::Event<const std::string&> OnPermissionGranted;
    static inline tp::Event<const std::string&> OnPermissionDeniedOnce;
    static inline tp::Event<const std::string&> OnPermissionDeniedForever;

    static void describe(tp::TypeDecl<NativeActivity>& d);
    static void resetStatics();

    // "android.permission." and the value's name.
    static std::string GetPermissionString(AndroidPermission permission);
    static bool IsPermitted(AndroidPermission permission);
    static bool IsPermissionDeniedForever(AndroidPermission permission);
    static void RequestPremission(AndroidPermission permission);

    // The plug-in's answers, routed here by object name and message.
    void _OnPermissionGranted(const std::string& permission);
    void _OnPermissionDeniedOnce(const std::string& permission);
    void _OnPermissionDeniedForever(const std::string& permission);

    void awake() override;
    void onDestroy() override;

private:
    std::vector<uint64_t> routes_;
};

} // namespace framework
