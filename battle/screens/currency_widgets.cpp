// The coin counters: the balance shown at wake, their updaters and the shop counter's shake.
#include <battle/screens/currency_widgets.h>
#include <battle/screens/page_navigator.h>
#include <framework/services/store_manager.h>
#include <platform/animation/animator.h>
#include <platform/text/number_text.h>
#include <platform/ui/graphic.h>

namespace battle {

void UIGamePlayCurrency::describe(tp::TypeDecl<UIGamePlayCurrency>& d) {
    d.field("currencyText", &UIGamePlayCurrency::currencyText);
}

namespace {

double coinBalance() {
    return framework::StoreManager::GetBalance(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY);
}

} // namespace

// A counter that wakes after the last balance update (the gameplay page is created after the
// scene start wrote the balance) shows the balance at once instead of its template text.
void UIGamePlayCurrency::awake() {
    Instance = this;
    UpdateCurrency(coinBalance());
}

void UIGamePlayCurrency::UpdateCurrency(double value) {
    if (UIGamePlayCurrency* counter = Instance.get(); counter && counter->currencyText)
        counter->currencyText->setText(UI::changeBigNumToGameStr(value));
}

void UIPurchasePageCurrency::describe(tp::TypeDecl<UIPurchasePageCurrency>& d) {
    d.field("currencyText", &UIPurchasePageCurrency::currencyText)
        .field("anim", &UIPurchasePageCurrency::anim);
}

void UIPurchasePageCurrency::awake() {
    if (!Instance) {
        Instance = this;
        UpdateCurrency(coinBalance());
    }
}

void UIPurchasePageCurrency::UpdateCurrency(double value) {
    if (UIPurchasePageCurrency* counter = Instance.get(); counter && counter->currencyText)
        counter->currencyText->setText(tp::formatDouble(value));
}

void UIPurchasePageCurrency::NotEnoughCurrency() {
    if (UIPurchasePageCurrency* counter = Instance.get(); counter && counter->anim)
        counter->anim->setTrigger("triggerNotEnoughRuby");
}

} // namespace battle
