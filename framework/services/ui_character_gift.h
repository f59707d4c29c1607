// The gift-box screen: a box slides in on a panel, opens with an animation and a celebration,
// grants its item, and the back button selects that item in the skin shop.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/sequence.h>
#include <platform/core/type_decl.h>

namespace tp {
class Animator;
class ParticleSystem;
} // namespace tp

namespace framework {

class ItemInfo;

class UICharacterGift final : public tp::Component {
public:
    static constexpr const char* kOpenTrigger = "triggerToOpen";

    // Set while the screen is shown.
    static inline tp::Handle<UICharacterGift> Instance;

    tp::Handle<tp::GameObject> UIBackButton;
    tp::Handle<tp::GameObject> UIUseCoinButton;
    tp::Handle<tp::GameObject> UICharacterShowCase;
    tp::Handle<tp::GameObject> UICharacterMeshParent;
    tp::Handle<tp::GameObject> UICar; // the sliding panel
    tp::Handle<tp::GameObject> UIGiftBox;
    tp::Handle<tp::GameObject> UIGiftBoxHolder;
    tp::Handle<tp::Animator> UIGiftBoxAnimator;
    tp::Handle<tp::ParticleSystem> particle;
    // What the box holds: an item of the skin shop, owned once the box has opened.
    tp::Handle<ItemInfo> item;

    static void describe(tp::TypeDecl<UICharacterGift>& d);
    static void resetStatics() { Instance = nullptr; }

    // Runs the opening once; a press while it runs is ignored.
    void OpenGiftBox();
    // Ignored while the box opens.
    void Back();
    void ShowcaseCharacter() {}

    bool isOpening() const { return !isGiftReady_; }
    bool isGiftOpened() const { return isGiftOpened_; }

    void onEnable() override;
    void onDisable() override;

private:
    tp::Sequence slidingIn();
    tp::Sequence opening();
    void grantItem();

    bool isGiftReady_ = true;
    bool isGiftOpened_ = false;
};

// No behaviour: the free-gift panel's marker.
class UIFreeGift final : public tp::Component {
public:
    static void describe(tp::TypeDecl<UIFreeGift>&) {}
};

} // namespace framework
