// The level label, written once at start as the menu page writes it.
#include <battle/play/tavik_level_controller.h>
#include <battle/screens/level_number_label.h>
#include <battle/screens/tavik_ui_menu.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>
#include <platform/ui/graphic.h>

namespace battle {

void LevelNumberLabel::describe(tp::TypeDecl<LevelNumberLabel>& d) {
    d.field("label", &LevelNumberLabel::label);
}

void LevelNumberLabel::start() {
    tp::Text* shown = label.get();
    if (!shown)
        return;
    const tp::PreferenceStore& prefs = engine().prefs();
    shown->setText(TavikUIMenu::levelLabel(prefs.getInt(TavikLevelController::LEVEL_NO_KEY, 0),
                                           prefs.getInt(TavikUIMenu::kGameWinTimesKey, 0)));
}

} // namespace battle
