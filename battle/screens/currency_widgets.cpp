#include <battle/screens/currency_widgets.h>
#include <battle/screens/ui.h>
#include <platform/animation/animator.h>
#include <platform/text/number_text.h>
#include <platform/ui/graphic.h>

namespace battle {

void UIGamePlayCurrency::describe(tp::TypeDecl<UIGamePlayCurrency>& d) {
    d.field("currencyText", &UIGamePlayCurrency::currencyText);
}

void UIGamePlayCurrency::awake() {
    Instance = this;
}

void UIGamePlayCurrency::UpdateCurrency(double value) {
    if (UIGamePlayCurrency* counter = Instance.get(); counter && counter->currencyText)
        counter->currencyText->text = UI::changeBigNumToGameStr(value);
}

void UIPurchasePageCurrency::describe(tp::TypeDecl<UIPurchasePageCurrency>& d) {
    d.field("currencyText", &UIPurchasePageCurrency::currencyText)
        .field("anim", &UIPurchasePageCurrency::anim);
}

void UIPurchasePageCurrency::awake() {
    if (!Instance)
        Instance = this;
}

void UIPurchasePageCurrency::UpdateCurrency(double value) {
    if (UIPurchasePageCurrency* counter = Instance.get(); counter && counter->currencyText)
        counter->currencyText->text = tp::formatDouble(value);
}

void UIPurchasePageCurrency::NotEnoughCurrency() {
    if (UIPurchasePageCurrency* counter = Instance.get(); counter && counter->anim)
        counter->anim->setTrigger("triggerNotEnoughRuby");
}

} // namespace battle
