#include <framework/services/framework_services.h>
#include <framework/services/pooled_sound.h>
#include <framework/services/sound_manager.h>
#include <framework/services/store_manager.h>
#include <platform/core/component_registry.h>
#include <platform/core/process_statics.h>

namespace framework {

void registerFrameworkServices() {
    static const bool registered = [] {
        auto& registry = tp::ComponentRegistry::instance();
        registry.add<SoundManager>("SoundManager");
        registry.add<Sound>("Sound");
        registry.add<StoreManager>("StoreManager");
        registry.add<LoaderService>("LoaderService");
        registry.add<ItemInfo>("ItemInfo");
        tp::ProcessStatics::onReset([] {
            SoundManager::resetStatics();
            StoreManager::resetStatics();
            LoaderService::Instance = nullptr;
        });
        return true;
    }();
    (void)registered;
}

} // namespace framework
