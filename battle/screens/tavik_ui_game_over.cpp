// The result page's delayed payout, its banner, the wheel and the Next button.
#include <battle/play/battle_screens.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/screens/page_navigator.h>
#include <battle/screens/tavik_ui_game_over.h>
#include <framework/services/store_manager.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/ui/graphic.h>

#include <string>

namespace battle {

namespace {

// Runs the result page from its start to the Next button. start() ends the fight phase, hides the
// page's parts and launches a timed sequence, which calls ShowGameOverMenu for the payout and
// later reveals Next. The amounts come from resultPayout, fed by the level controller; the coins
// go to the store through pay(), and the final count is written back to the controller. Because
// the fight's coin counter is both read and rewritten, the payout depends on running once per
// finished fight.
void setShown(const tp::Handle<tp::GameObject>& object, bool shown) {
    if (tp::GameObject* live = object.get())
        live->setActive(shown);
}

void pay(double amount) {
    framework::StoreManager::GiveProduct(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY, amount);
}

} // namespace

void TavikUIGameOver::describe(tp::TypeDecl<TavikUIGameOver>& d) {
    d.field("watchAd", &TavikUIGameOver::watchAd)
        .field("freeGift", &TavikUIGameOver::freeGift)
        .field("unlockItem", &TavikUIGameOver::unlockItem)
        .field("pageLike", &TavikUIGameOver::pageLike)
        .field("nextButton", &TavikUIGameOver::nextButton)
        .field("score", &TavikUIGameOver::score)
        .field("levelComplete", &TavikUIGameOver::levelComplete)
        .field("levelFailed", &TavikUIGameOver::levelFailed)
        .field("coinPanel", &TavikUIGameOver::coinPanel)
        .field("glowImage", &TavikUIGameOver::glowImage)
        .field("spinner", &TavikUIGameOver::spinner)
        .field("levelCompleteBonus", &TavikUIGameOver::levelCompleteBonus)
        .method("ShowGameOverMenu", &TavikUIGameOver::ShowGameOverMenu)
        .method("GoNextLevel", &TavikUIGameOver::GoNextLevel)
        .method("OnUIDisabling", &TavikUIGameOver::OnUIDisabling)
        .method("GiveCoin", &TavikUIGameOver::GiveCoin)
        .method("ResetAdservice", &TavikUIGameOver::ResetAdservice);
}

void TavikUIGameOver::resetStatics() {
    Instance = nullptr;
}

// A page that wakes while another is live does not replace it, so the buttons keep reaching the
// first one.
void TavikUIGameOver::awake() {
    if (!Instance)
        Instance = this;
}

// Everything is hidden before the sequence starts, so whatever was left visible in the content
// does not show during the payout delay.
void TavikUIGameOver::start() {
    TavikGlobalData::isInFight = false;
    setShown(spinner, false);
    setShown(levelCompleteBonus, false);
    setShown(coinPanel, false);
    setShown(glowImage, false);
    TavikGlobalData::isBattleOver = true;

    // Read before the delayed payout, so both currency labels are given the balance without this
    // fight's coins.
    const double balance =
        framework::StoreManager::GetBalance(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY);
    const BattleScreens& screens = BattleScreens::current();
    screens.updatePurchasePageCurrency(balance);
    screens.updateGameplayCurrency(balance);

    setShown(nextButton, false);
    setShown(levelComplete, false);
    setShown(levelFailed, false);
    startSequence(WaitAndShowGameOver());
}

// Next appears about 2 seconds after the start: 0.3 before the payout and 1.7 after it. It is
// shown even when ShowGameOverMenu returned early for lack of a level controller, so the player
// can still leave the page.
tp::Sequence TavikUIGameOver::WaitAndShowGameOver() {
    co_await tp::WaitSeconds{kPayoutDelay};
    ShowGameOverMenu();
    co_await tp::WaitSeconds{kNextButtonDelay};
    setShown(nextButton, true);
}

void TavikUIGameOver::ShowGameOverMenu() {
    TavikLevelController* level = TavikController::level();
    if (!level) {
        tp::logError(tp::describeOwner(this) + ": no level controller; nothing is paid");
        return;
    }
    setShown(coinPanel, true);
    TavikGlobalData::isRewardShown = true;

    // All inputs are taken before the counter is overwritten below; moving that assignment up
    // would feed the result back into the calculation.
    const ResultPayout payout =
        resultPayout(level->lastLevelIndexWas, level->isSuccess, level->currentLevelCoinCounter,
                     level->GetCurrentLevelNo());
    level->currentLevelCoinCounter = payout.baseCoins;
    pay(payout.baseCoins);

    setShown(level->isSuccess ? levelComplete : levelFailed, true);
    setShown(spinner, payout.showSpinner);
    setShown(glowImage, level->isSuccess);
    // The base coins are already paid at this point, so only the extra part is added. The counter
    // then takes the final amount in place of the base.
    if (payout.tenTimesBonus) {
        setShown(levelCompleteBonus, true);
        pay(static_cast<double>(payout.bonusExtra));
        level->currentLevelCoinCounter = payout.finalCoins;
    }
    // The label shows shownCoins, which is separate from the amounts paid. With plainText set, 250
    // reads "+250"; otherwise the number goes through the game's big-number format.
    if (tp::Text* text = score.get()) {
        text->setText("+" + (payout.plainText ? std::to_string(payout.shownCoins)
                                              : UI::changeBigNumToGameStr(
                                                    static_cast<double>(payout.shownCoins))));
    }
}

// Chooses no level itself; the reloaded scene takes the one the level controller has stored.
void TavikUIGameOver::GoNextLevel() {
    reloadBattleScene();
}

void TavikUIGameOver::OnUIDisabling(tp::BoolCallback completion) {
    if (completion)
        completion(true);
}

} // namespace battle
