// twinplay with the framework's component types and the deployment settings of its content
// folder, for the rewarded-video scenarios.
#include <app/twinplay_main.h>
#include <framework/services/ads.h>
#include <framework/services/framework_services.h>
#include <framework/utilities/utilities.h>
#include <platform/core/component.h>
#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/core/type_decl.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/app_settings.h>

#include <iostream>
#include <string>
#include <string_view>

namespace {

// Asks for a rewarded video when its key goes down; the reward counts "ad.paid".
class AdRewardProbe final : public tp::Component {
public:
    std::string key = "space";

    static void describe(tp::TypeDecl<AdRewardProbe>& d) { d.field("key", &AdRewardProbe::key); }

    void update() override {
        if (!engine().input().keyWentDown(key))
            return;
        tp::Handle<AdRewardProbe> self;
        self = this;
        framework::Ads::ShowRewarded(framework::rewardWhileAlive(self, [](AdRewardProbe&) {
            auto& prefs = tp::Engine::current().prefs();
            prefs.setInt("ad.paid", prefs.getInt("ad.paid", 0) + 1);
        }));
    }
};

// The content folder named on the command line, where the settings sit beside the scenes.
std::string contentFolder(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--content" && i + 1 < argc)
            return argv[i + 1];
        if (arg.starts_with("--content="))
            return std::string(arg.substr(10));
    }
    return "content";
}

} // namespace

int main(int argc, char** argv) {
    try {
        tp::setAppSettings(
            tp::AppSettings::fromFile(tp::defaultSettingsFile(contentFolder(argc, argv))));
    } catch (const tp::SettingsError& e) {
        std::cerr << "twinplay: " << e.what() << '\n';
        return 2;
    }
    return tp::runTwinplay(argc, argv, [] {
        framework::registerFrameworkUtilities();
        framework::registerFrameworkServices();
        tp::ComponentRegistry::instance().add<AdRewardProbe>("AdRewardProbe");
    });
}
