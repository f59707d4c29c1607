// The result page, the bonus wheel, its needle and the video offer by their content names.
#include <battle/screens/register_result_screens.h>
#include <battle/screens/tavik_ui_game_over.h>
#include <battle/screens/tavik_ui_spinner.h>
#include <battle/screens/tavik_ui_video_offer.h>
#include <battle/screens/wheel_needle.h>
#include <platform/core/component_registry.h>
#include <platform/core/process_statics.h>

namespace battle {

void registerResultScreens() {
    static const bool registered = [] {
        auto& registry = tp::ComponentRegistry::instance();
        registry.add<TavikUIGameOver>("TavikUIGameOver");
        registry.add<TavikUiSpinner>("TavikUiSpinner");
        registry.add<TavikUIVideoOffer>("TavikUIVideoOffer");
        registry.add<WheelNeedle>("WheelNeedle");
        tp::ProcessStatics::onReset(TavikUIGameOver::resetStatics);
        return true;
    }();
    (void)registered;
}

} // namespace battle
