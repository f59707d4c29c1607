// The testbed components by their content names, and the probe's statics.
#include <platform/core/component_registry.h>

#include <tests/scenarios/testbed/ad_probe.h>
#include <tests/scenarios/testbed/clock_probe.h>
#include <tests/scenarios/testbed/countdown.h>
#include <tests/scenarios/testbed/dice.h>
#include <tests/scenarios/testbed/key_watcher.h>
#include <tests/scenarios/testbed/label.h>
#include <tests/scenarios/testbed/life_probe.h>
#include <tests/scenarios/testbed/register_testbed_components.h>
#include <tests/scenarios/testbed/scene_loader.h>
#include <tests/scenarios/testbed/screen_button.h>

namespace tp::testbed {

// Fills the shared component registry, tying each name that content can use to the C++ type behind
// it, and then lets LifeProbe register its statics. The testbed program hands this function to
// runTwinplay as its registration step, where the games' programs pass their own. A new testbed
// component needs a line here to be found by name.
void registerTestbedComponents() {
    ComponentRegistry& registry = ComponentRegistry::instance();
    registry.add<Label>("Label");
    registry.add<ScreenButton>("ScreenButton");
    registry.add<KeyWatcher>("KeyWatcher");
    registry.add<LifeProbe>("LifeProbe");
    registry.add<ClockProbe>("ClockProbe");
    registry.add<AdProbe>("AdProbe");
    registry.add<Countdown>("Countdown");
    registry.add<Dice>("Dice");
    registry.add<SceneLoader>("SceneLoader");
    LifeProbe::registerStatics();
}

} // namespace tp::testbed
