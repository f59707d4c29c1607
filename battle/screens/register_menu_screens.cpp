// The menu-side screens by their content names, their statics and the tutorial's board hook.
#include <battle/play/board_hooks.h>
#include <battle/screens/level_number_label.h>
#include <battle/screens/register_menu_screens.h>
#include <battle/screens/tavik_ui_button.h>
#include <battle/screens/tavik_ui_game_play.h>
#include <battle/screens/tavik_ui_menu.h>
#include <battle/screens/tavik_unit_info.h>
#include <battle/screens/tutorial_hint_switch.h>
#include <platform/core/component_registry.h>
#include <platform/core/process_statics.h>

namespace battle {

namespace {

// Ties the menu-side component types to the names content uses and connects two shared hooks.
// registerMenuScreens() fills the registry, hands this reset function to the process statics and
// points the board's tutorial hook at the menu page.
void resetMenuStatics() {
    TavikUIMenu::resetStatics();
    TavikUIGamePlay::resetStatics();
}

} // namespace

void registerMenuScreens() {
    // The initialiser of a function-local static runs once, so a second call adds no duplicate
    // names or reset callbacks.
    static const bool registered = [] {
        auto& registry = tp::ComponentRegistry::instance();
        registry.add<TavikUIMenu>("TavikUIMenu");
        registry.add<TavikUIGamePlay>("TavikUIGamePlay");
        registry.add<TavikUIButton>("TavikUIButton");
        registry.add<TavikUnitInfo>("TavikUnitInfo");
        registry.add<TutorialHintSwitch>("TutorialHintSwitch");
        registry.add<LevelNumberLabel>("LevelNumberLabel");
        tp::ProcessStatics::onReset(resetMenuStatics);
        // Looks the menu up at each call, so a step asked for with no live menu does nothing.
        BoardHooks::advanceTutorial = [] {
            if (TavikUIMenu* menu = TavikUIMenu::Instance.get())
                menu->DoNextStep(nullptr);
        };
        return true;
    }();
    (void)registered;
}

} // namespace battle
