// The framework's services by their content names, and the statics a new run resets.
#include <framework/services/ads.h>
#include <framework/services/attribution_events.h>
#include <framework/services/framework_services.h>
#include <framework/services/incentive_pop_up.h>
#include <framework/services/incentive_service.h>
#include <framework/services/native_activity.h>
#include <framework/services/navigation.h>
#include <framework/services/net_state_check.h>
#include <framework/services/pooled_sound.h>
#include <framework/services/pop_up.h>
#include <framework/services/push_notification.h>
#include <framework/services/rater.h>
#include <framework/services/score_manager.h>
#include <framework/services/set_button_act.h>
#include <framework/services/social_service.h>
#include <framework/services/sound_manager.h>
#include <framework/services/store_manager.h>
#include <framework/services/ui_character_gift.h>
#include <platform/core/component_registry.h>
#include <platform/core/process_statics.h>
#include <platform/services/application_quit.h>

namespace framework {

// Makes the services' component types known to the registry under string names and hooks up the
// clearing of their static state. All the work sits in the initialiser of a local static, so the
// first call does it and later calls pass straight through. The registrations stay for the
// process, while the reset callback clears what one run leaves in the statics before another
// relies on them.
void registerFrameworkServices() {
    // The language runs this initialiser once, even when several threads arrive together. Without
    // the guard, a second call would add each type and the reset callback again.
    static const bool registered = [] {
        auto& registry = tp::ComponentRegistry::instance();
        // The string is the name content refers to and is independent of the C++ name: a class can
        // be renamed freely, but changing its string breaks content that uses the old one.
        registry.add<SoundManager>("SoundManager");
        registry.add<Sound>("Sound");
        registry.add<StoreManager>("StoreManager");
        registry.add<LoaderService>("LoaderService");
        registry.add<ItemInfo>("ItemInfo");
        registry.add<PopUp>("PopUp");
        registry.add<IncentivePopUp>("IncentivePopUp");
        registry.add<SetButtonAct>("SetButtonAct");
        registry.add<Navigation>("Navigation");
        registry.add<Ads>("Ads");
        registry.add<AdLoadFadeUI>("AdLoadFadeUI");
        registry.add<IncentiveService>("IncentiveService");
        registry.add<ScoreManager>("ScoreManager");
        registry.add<NativeActivity>("NativeActivity");
        registry.add<SocialService>("SocialService");
        registry.add<AttributionEvents>("AttributionEvents");
        registry.add<Rater>("Rater");
        registry.add<NetStateCheck>("NetStateCheck");
        registry.add<PushNotification>("PushNotification");
        registry.add<UICharacterGift>("UICharacterGift");
        registry.add<UIFreeGift>("UIFreeGift");
        // The lambda captures nothing and touches statics only, so it stays valid long after this
        // function has returned. Registering a type above does not reset anything: static state
        // added to a service needs its own clearing in this callback.
        tp::ProcessStatics::onReset([] {
            SoundManager::resetStatics();
            StoreManager::resetStatics();
            // The handle is cleared directly here, where the neighbouring services go through
            // their own resetStatics.
            LoaderService::Instance = nullptr;
            PopUp::resetStatics();
            IncentivePopUp::resetStatics();
            Navigation::resetStatics();
            tp::ApplicationQuit::clear();
            Ads::resetStatics();
            AdLoadFadeUI::resetStatics();
            IncentiveService::resetStatics();
            ScoreManager::resetStatics();
            NativeActivity::resetStatics();
            AttributionEvents::resetStatics();
            PushNotification::resetStatics();
            UICharacterGift::resetStatics();
        });
        return true;
    }();
    (void)registered;
}

} // namespace framework
