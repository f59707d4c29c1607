// Writes the level keys and the tutorial step into the store.
#include <battle/play/tavik_level_controller.h>

#include <tests/battle/support/stored_progress.h>

namespace battle::test {

void storeProgress(tp::PreferenceStore& prefs, int32_t levelNo, int32_t tutorialStep) {
    prefs.setInt(TavikLevelController::LEVEL_KEY, 0);
    prefs.setInt(TavikLevelController::LEVEL_NO_KEY, levelNo);
    prefs.setInt(TavikLevelController::LEVEL_TUTORIAL_KEY, tutorialStep);
}

} // namespace battle::test
