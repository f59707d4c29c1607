// The navigator's generation cards: the unlock sequence after a merge and the card collection.
#include <battle/screens/generation_cards.h>
#include <battle/screens/page_navigator.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/prefs/preference_store.h>
#include <platform/tween/tweens.h>
#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>

#include <algorithm>

namespace battle {

namespace {

// Plays the timed reveal of a newly reached unit generation and fills the card collection from the
// highest generation stored for each unit kind. ShowMergeUI compares a merge with the stored
// number and starts DoMergeSequence, which writes the new number as its last step; HideMergePannel
// reads that number back to find the card to hide. OpenCardBox goes through ShowCardCollectionUI,
// which locks the slots and then opens those up to the stored numbers. The two preference keys are
// the state both screens share.
constexpr float kBlockerStartScale = 6;
constexpr float kBlockerEndScale = 1.55f;
constexpr float kCardRaisedY = -36;
constexpr float kPopStartScale = 0.5f;
constexpr float kBannerScale = 1.7f;

void setActive(const tp::Handle<tp::GameObject>& object, bool active) {
    if (tp::GameObject* o = object.get())
        o->setActive(active);
}

void setScale(tp::GameObject& object, float scale) {
    object.transform().setLocalScale({scale, scale, scale});
}

int32_t storedGeneration(const char* key) {
    return tp::Engine::current().prefs().getInt(key, 0);
}

// Slots 0..last inclusive, within the list.
void unlockSlots(const std::vector<CardPanel>& slots, int32_t last) {
    // The sum is made in 64 bits so that last + 1 cannot overflow. With last = 2 and five slots,
    // end is 3 and slots 0 to 2 open; with last = 7 it is 5. Slot 0 opens even when nothing is
    // stored, as the stored number then reads 0.
    const auto end = static_cast<int32_t>(
        std::min(static_cast<int64_t>(last) + 1, static_cast<int64_t>(slots.size())));
    for (int32_t i = 0; i < end; ++i) {
        setActive(slots[static_cast<size_t>(i)].unlockedCard, true);
        setActive(slots[static_cast<size_t>(i)].lockedCard, false);
    }
}

void hideShownCard(const std::vector<MergeCard>& cards, int32_t generation) {
    // The number comes from the preferences and may lie outside this list, so it is checked before
    // it serves as an index.
    if (generation >= 0 && generation < static_cast<int32_t>(cards.size()))
        setActive(cards[static_cast<size_t>(generation)].cardObj, false);
}

void colourText(const tp::Handle<tp::Text>& text, tp::Color colour) {
    if (tp::Text* t = text.get())
        t->color = colour;
}

} // namespace

void MergeCard::describe(tp::TypeDecl<MergeCard>& d) {
    d.field("cardObj", &MergeCard::cardObj).field("cardText", &MergeCard::cardText);
}

void CardPanel::describe(tp::TypeDecl<CardPanel>& d) {
    d.field("lockedCard", &CardPanel::lockedCard).field("unlockedCard", &CardPanel::unlockedCard);
}

void UI::ShowMergeUI(const std::string& unitID, int32_t generation) {
    const bool archer = unitID == "archar";
    if (!archer && unitID != "sword")
        return;
    const char* key = archer ? kArcherGenUnlockedKey : kMeleeGenUnlockedKey;
    // With 2 stored, merges into generations 0 to 2 stop here and 3 goes on. Nothing stored counts
    // as 0, so generation 0 gets no sequence.
    if (generation <= storedGeneration(key))
        return;
    const std::vector<MergeCard>& cards = archer ? archerGenarations : meleGenarations;
    if (generation >= static_cast<int32_t>(cards.size())) {
        tp::logError(tp::describeOwner(this) + ": no " + unitID + " card for generation " +
                     std::to_string(generation));
        return;
    }
    setActive(mergePannel, true);
    startSequence(DoMergeSequence(generation, archer ? archerParent : meleeParent, cards, key));
}

// The card list and the key are copies because the sequence runs on after ShowMergeUI has
// returned. Handles are resolved again after each wait, since an object may be destroyed in
// between.
tp::Sequence UI::DoMergeSequence(int32_t generation, tp::Handle<tp::GameObject> holder,
                                 std::vector<MergeCard> cards, std::string key) {
    if (generation < 0 || generation >= static_cast<int32_t>(cards.size()))
        co_return;
    setActive(newCardUnlockImage, false);
    setActive(GotItButton, false);
    if (tp::GameObject* blocker = cardBlocker.get()) {
        setScale(*blocker, kBlockerStartScale);
        blocker->setActive(true);
    }
    if (tp::GameObject* h = holder.get()) {
        h->transform().setLocalPosition({0, 0, 0});
        h->setActive(true);
    }
    setActive(cards[static_cast<size_t>(generation)].cardObj, true);
    // An earlier run leaves this image faded out, so it is made opaque black again before the
    // blocker shrinks.
    if (tp::Image* image = cardBlocker ? cardBlocker->getComponent<tp::Image>() : nullptr)
        image->color = tp::Color{0, 0, 0, 1};
    setActive(mergePannel, true);
    if (tp::CanvasGroup* group = mergeEffectGroup.get())
        tp::tween::fade(*group, 1, 1);
    setActive(glowEffect, true);
    if (tp::GameObject* blocker = cardBlocker.get())
        tp::tween::scale(blocker->transform(), kBlockerEndScale, 1).setEase(tp::Ease::Linear);
    co_await tp::WaitSeconds{1};

    if (tp::Image* image = cardBlocker ? cardBlocker->getComponent<tp::Image>() : nullptr)
        tp::tween::fade(*image, 0, 0.5f).setEase(tp::Ease::Linear);
    // Shorter than the fade of 0.5 seconds, so the blocker is switched off at an alpha of about
    // 0.2.
    co_await tp::WaitSeconds{0.4};

    setActive(cardBlocker, false);
    if (tp::GameObject* h = holder.get())
        tp::tween::localMoveY(h->transform(), kCardRaisedY, 0.5f);
    co_await tp::WaitSeconds{0.5};

    if (tp::GameObject* banner = newCardUnlockImage.get()) {
        // The scale is set before the banner goes active, so it never appears at the size an
        // earlier run left.
        setScale(*banner, kPopStartScale);
        banner->setActive(true);
        tp::tween::scale(banner->transform(), kBannerScale, 0.7f).setEase(tp::Ease::OutBack);
    }
    co_await tp::WaitSeconds{0.7};

    if (tp::GameObject* button = GotItButton.get()) {
        setScale(*button, kPopStartScale);
        button->setActive(true);
        tp::tween::scale(button->transform(), 1, 0.6f).setEase(tp::Ease::OutBack);
    }
    co_await tp::NextFrame{};

    // Stored about 2.6 seconds after the start, once the button is up. A sequence cut short before
    // this keeps the old number, so the next merge into this generation plays it again.
    engine().prefs().setInt(key, generation);
}

void UI::HideMergePannel() {
    // Back to zero so that the next sequence has something to fade in from.
    if (tp::CanvasGroup* group = mergeEffectGroup.get())
        group->setAlpha(0);
    // Which kind was shown last is not kept, so the card at the stored number is hidden in both
    // lists.
    hideShownCard(archerGenarations, storedGeneration(kArcherGenUnlockedKey));
    hideShownCard(meleGenarations, storedGeneration(kMeleeGenUnlockedKey));
    for (const auto* object : {&archerParent, &meleeParent, &mergePannel, &glowEffect,
                               &newCardUnlockImage, &GotItButton})
        setActive(*object, false);
}

void UI::ShowCardCollectionUI() {
    // unlockSlots only opens slots and never locks one, so both lists start fully locked on each
    // refresh.
    for (const auto* list : {&archarCardList, &meleeCardList})
        for (const CardPanel& slot : *list) {
            setActive(slot.lockedCard, true);
            setActive(slot.unlockedCard, false);
        }
    setActive(cardCollectionPannel, true);
    unlockSlots(meleeCardList, storedGeneration(kMeleeGenUnlockedKey));
    unlockSlots(archarCardList, storedGeneration(kArcherGenUnlockedKey));
}

void UI::OpenCardBox(bool archerTab) {
    ShowCardCollectionUI();
    setActive(archerPannelCardCollection, archerTab);
    setActive(archarWhiteBar, archerTab);
    setActive(swordPanelCardCollection, !archerTab);
    setActive(swordWhiteBar, !archerTab);
    colourText(archarCardText, archerTab ? selectColor : nonSelectColor);
    colourText(swordCardText, archerTab ? nonSelectColor : selectColor);
}

} // namespace battle
