// Settings for push notices, which the game does not use: nothing is sent or received.
#pragma once

#include <platform/core/component.h>
#include <platform/core/event.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <string>

namespace framework {

class PushNotification final : public tp::Component {
public:
    // Never raised.
    static inline tp::Event<const std::string&> OnNotificationRecieved;

    std::string appId;
    bool enable = false;

    static void describe(tp::TypeDecl<PushNotification>& d) {
        d.field("appId", &PushNotification::appId).field("enable", &PushNotification::enable);
    }
    static void resetStatics() {
        instance_ = nullptr;
        OnNotificationRecieved.clear();
    }

    static void Init() {}

    void awake() override {
        if (!instance_)
            instance_ = this;
    }

private:
    static inline tp::Handle<PushNotification> instance_;
};

} // namespace framework
