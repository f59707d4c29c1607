// The skin shop page: the character and stick lists, opened on their remembered choices, and
// the coin counter that shakes when the coins do not suffice.
#pragma once

#include <platform/core/component.h>
#include <platform/core/event.h>
#include <platform/core/handle.h>
#include <platform/core/methods.h>
#include <platform/core/type_decl.h>
#include <platform/tween/tween_sequence.h>

namespace tp {
class GameObject;
} // namespace tp

namespace framework {
class ItemInfo;
class ScrollSnapLayoutGroup;
} // namespace framework

namespace battle {

class TavikUIPurchase final : public tp::Component {
public:
    static constexpr float kShakeStep = 0.1f; // seconds per leg
    static constexpr float kShakeReach = 9;   // canvas units either side

    // The first live one.
    static inline tp::Handle<TavikUIPurchase> Instance;

    tp::Handle<tp::GameObject> coinRoot;
    tp::Handle<framework::ScrollSnapLayoutGroup> playerGroup;
    tp::Handle<framework::ScrollSnapLayoutGroup> stickGroup;

    static void describe(tp::TypeDecl<TavikUIPurchase>& d);

    void Player_ScrollSnapLayoutGroup_OnSelect(tp::GameObject& item);
    void Stick_ScrollSnapLayoutGroup_OnSelect(tp::GameObject& item);
    void OnSelectItem(framework::ItemInfo& item, bool notEnoughCurrency);
    void NotEnoughVC();
    // Moves the list to its remembered item, if the list holds it.
    void SetPositions(framework::ScrollSnapLayoutGroup& list);
    void OnUIDisabling(tp::BoolCallback completion);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onDestroy() override;

private:
    void previewOwned(tp::GameObject& item);

    tp::TweenSequence shakeSequence;
    tp::Event<tp::GameObject&>::Id playerSubscription = 0;
    tp::Event<tp::GameObject&>::Id stickSubscription = 0;
};

} // namespace battle
