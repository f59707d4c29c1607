// The bonus wheel's amount by its multiplier, and the claim that pays it after a video.
#include <battle/play/battle_screens.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/screens/page_navigator.h>
#include <battle/screens/result_payout.h>
#include <battle/screens/tavik_ui_spinner.h>
#include <framework/services/ads.h>
#include <framework/services/store_manager.h>
#include <platform/animation/animator.h>
#include <platform/ui/graphic.h>

namespace battle {

namespace {

// Captures the amount, not the wheel: the ad service holds the action past the scene.
framework::RewardAction wheelReward(int32_t amount) {
    return [amount] {
        framework::StoreManager::GiveProduct(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY,
                                             amount);
        if (TavikLevelController* level = TavikController::level())
            BattleScreens::current().sendMilestoneEvent(level->GetCurrentLevelNo());
        reloadBattleScene();
    };
}

} // namespace

void TavikUiSpinner::describe(tp::TypeDecl<TavikUiSpinner>& d) {
    d.field("coinMulti", &TavikUiSpinner::coinMulti)
        .field("bonusCoin", &TavikUiSpinner::bonusCoin)
        .field("anim", &TavikUiSpinner::anim)
        .method("ClaimButton", &TavikUiSpinner::ClaimButton);
    d.state("bonusAmount", &TavikUiSpinner::bonusAmount_)
        .state("isClaimed", &TavikUiSpinner::isClaimed_);
}

void TavikUiSpinner::onEnable() {
    if (isClaimed_)
        return;
    if (tp::Animator* animator = anim.get()) {
        animator->speed = 1;
        animator->setBool(kSpinParameter, true);
    }
}

void TavikUiSpinner::update() {
    if (!isClaimed_)
        refreshBonus();
}

bool TavikUiSpinner::refreshBonus() {
    TavikLevelController* level = TavikController::level();
    if (!level)
        return false;
    bonusAmount_ = wheelBonusAmount(coinMulti, level->currentLevelCoinCounter);
    if (tp::Text* text = bonusCoin.get())
        text->setText(UI::changeBigNumToGameStr(bonusAmount_));
    return true;
}

void TavikUiSpinner::ClaimButton() {
    if (!isClaimed_) {
        // The multiplier of the frame the player saw, not of the last update before it.
        refreshBonus();
        isClaimed_ = true;
        if (tp::Animator* animator = anim.get())
            animator->speed = 0;
    }
    framework::Ads::ShowRewarded(wheelReward(bonusAmount_));
}

} // namespace battle
