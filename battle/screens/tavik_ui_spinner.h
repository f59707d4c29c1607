// The bonus wheel: multiplies the level's coins by the multiplier its animation writes, stops
// at the claim and pays the product after a rewarded video.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <cstdint>

namespace tp {
class Animator;
class Text;
} // namespace tp

namespace battle {

class TavikUiSpinner final : public tp::Component {
public:
    static constexpr const char* kSpinParameter = "spin";

    // Written by the wheel's animation curve, never by code.
    int32_t coinMulti = 1;
    tp::Handle<tp::Text> bonusCoin;
    tp::Handle<tp::Animator> anim;

    static void describe(tp::TypeDecl<TavikUiSpinner>& d);

    // Stops the wheel where it stands and asks for a video; a second claim asks again with the
    // same amount.
    void ClaimButton();

    int32_t bonusAmount() const { return bonusAmount_; }
    bool isClaimed() const { return isClaimed_; }

    void onEnable() override;
    void update() override;

private:
    // coinMulti x the level's coin counter; false with no level controller.
    bool refreshBonus();

    int32_t bonusAmount_ = 0;
    bool isClaimed_ = false;
};

} // namespace battle
