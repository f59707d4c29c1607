// The gift box's slide-in, opening and back.
#include <framework/services/score_manager.h>
#include <framework/services/sound_manager.h>
#include <framework/services/store_manager.h>
#include <framework/services/ui_character_gift.h>
#include <framework/utilities/actions.h>
#include <platform/animation/animator.h>
#include <platform/core/game_object.h>
#include <platform/particles/particle_system.h>

namespace framework {

namespace {

// In seconds. The settle wait is shorter than the slide, so the first zoom of slidingIn starts at
// about 0.17 s while the 0.2 s move still runs; they don't clash, as one writes local position and
// the other local scale.
constexpr float kSlide = 0.2f;
constexpr float kZoom = 0.1f;
constexpr double kSettle = 0.17;
constexpr double kOpenAnimation = 1.0;

void setActive(const tp::Handle<tp::GameObject>& object, bool active) {
    if (tp::GameObject* live = object.get())
        live->setActive(active);
}

// The coin counter the screen covers; nothing to do without a score service.
void showRubyParent(bool shown) {
    if (ScoreManager* score = ScoreManager::Instance.get())
        setActive(score->rubyParent, shown);
}

// Takes a pointer to member so that the source is read only after the sound service is found live.
void playSound(tp::Handle<tp::AudioSource> SoundManager::*source) {
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->PlaySound(sound->*source, 0, 0, 1, 1);
}

} // namespace

void UICharacterGift::describe(tp::TypeDecl<UICharacterGift>& d) {
    using G = UICharacterGift;
    d.field("UIBackButton", &G::UIBackButton)
        .field("UIUseCoinButton", &G::UIUseCoinButton)
        .field("UICharacterShowCase", &G::UICharacterShowCase)
        .field("UICharacterMeshParent", &G::UICharacterMeshParent)
        .field("UICar", &G::UICar)
        .field("UIGiftBox", &G::UIGiftBox)
        .field("UIGiftBoxHolder", &G::UIGiftBoxHolder)
        .field("UIGiftBoxAnimator", &G::UIGiftBoxAnimator)
        .field("particle", &G::particle)
        .field("item", &G::item)
        .method("OpenGiftBox", &G::OpenGiftBox)
        .method("Back", &G::Back)
        .method("ShowcaseCharacter", &G::ShowcaseCharacter);
}

void UICharacterGift::onEnable() {
    Instance = this;
    showRubyParent(false);
    startSequence(slidingIn());
}

void UICharacterGift::onDisable() {
    // Another screen enabled later has put itself in Instance, and disabling this one must not
    // clear that.
    if (Instance.get() == this)
        Instance = nullptr;
}

tp::Sequence UICharacterGift::slidingIn() {
    setActive(UIGiftBox, true);
    tp::GameObject* car = UICar.get();
    if (!car)
        co_return;
    // Started beside this sequence rather than awaited, so the settle wait is counted from the
    // start of the move.
    startSequence(Actions::Move(*car, {0, 0, 0}, kSlide));
    co_await tp::WaitSeconds{kSettle};
    // The raw car pointer is good only while the handle is live, so the handle is tested again
    // after each suspension.
    if (!UICar)
        co_return;
    co_await Actions::ZoomTo(*car, {0.9f, 1, 0}, kZoom);
    if (!UICar)
        co_return;
    co_await Actions::ZoomTo(*car, {1, 1, 0}, kZoom);
}

void UICharacterGift::OpenGiftBox() {
    if (!isGiftReady_)
        return;
    // Cleared before the sequence starts, so a second press or Back is already refused during its
    // first step.
    isGiftReady_ = false;
    startSequence(opening());
}

tp::Sequence UICharacterGift::opening() {
    setActive(UIBackButton, false);
    setActive(UIUseCoinButton, false);
    // A box still parented to the panel would be carried off when the panel slides to -850.
    if (tp::GameObject* box = UIGiftBox.get())
        box->setParent(&gameObject());
    if (tp::GameObject* car = UICar.get())
        co_await Actions::Move(*car, {20, 0, 0}, kSlide);
    // Neither the box's move nor the holder's zoom is awaited, so both run together with the
    // panel's slide out.
    if (tp::GameObject* box = UIGiftBox.get())
        startSequence(Actions::Move(*box, {0, 0, 0}, kSlide));
    if (tp::GameObject* holder = UIGiftBoxHolder.get())
        startSequence(Actions::ZoomTo(*holder, {1.5f, 1.5f, 0}, kSlide));
    if (tp::GameObject* car = UICar.get())
        co_await Actions::Move(*car, {-850, 0, 0}, kSlide);
    if (tp::Animator* animator = UIGiftBoxAnimator.get())
        animator->setTrigger(kOpenTrigger);
    co_await tp::WaitSeconds{kOpenAnimation};
    playSound(&SoundManager::celebrate);
    if (tp::ParticleSystem* effect = particle.get())
        effect->play();
    setActive(UIGiftBox, false);
    setActive(UIBackButton, true);
    // Granted before the ready flag returns, so Back can't select the item in the shop while its
    // ownership is still pending.
    grantItem();
    isGiftReady_ = true;
    isGiftOpened_ = true;
}

// The box pays its item once: an owned one is not given again.
void UICharacterGift::grantItem() {
    ItemInfo* gift = item.get();
    if (!gift)
        return;
    const std::string& product = gift->gameObject().name();
    // GiveProduct adds to the stored count, so without this test a repeated opening would take it
    // from 1 to 2.
    if (!StoreManager::IsPurchased(product))
        StoreManager::GiveProduct(product, 1);
}

void UICharacterGift::Back() {
    if (!isGiftReady_)
        return;
    playSound(&SoundManager::button);
    if (ItemInfo* gift = item.get())
        ItemInfo::SelectInSkinShop(*gift, true);
    showRubyParent(true);
}

} // namespace framework
