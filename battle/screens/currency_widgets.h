// The two coin counters, refreshed from anywhere through static updaters that do nothing while
// no counter is live.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace tp {
class Animator;
class Text;
} // namespace tp

namespace battle {

// The battle screens' counter, in the coin format of the navigator.
class UIGamePlayCurrency final : public tp::Component {
public:
    // The last one woken.
    static inline tp::Handle<UIGamePlayCurrency> Instance;

    tp::Handle<tp::Text> currencyText;

    static void describe(tp::TypeDecl<UIGamePlayCurrency>& d);
    static void UpdateCurrency(double value);
    void awake() override;
};

// The shop page's counter, in plain decimal text.
class UIPurchasePageCurrency final : public tp::Component {
public:
    // The first live one.
    static inline tp::Handle<UIPurchasePageCurrency> Instance;

    tp::Handle<tp::Text> currencyText;
    tp::Handle<tp::Animator> anim;

    static void describe(tp::TypeDecl<UIPurchasePageCurrency>& d);
    static void UpdateCurrency(double value);
    static void NotEnoughCurrency();
    void awake() override;
};

} // namespace battle
