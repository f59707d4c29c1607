// The records behind the generation-card screens of the page navigator.
#pragma once

#include <platform/core/fields.h>
#include <platform/core/game_object.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace tp {
class Text;
} // namespace tp

namespace battle {

// One card of the unlock sequence.
struct MergeCard {
    tp::Handle<tp::GameObject> cardObj;
    tp::Handle<tp::Text> cardText; // never used

    static void describe(tp::TypeDecl<MergeCard>& d);
};

// One slot of the card collection.
struct CardPanel {
    tp::Handle<tp::GameObject> lockedCard;
    tp::Handle<tp::GameObject> unlockedCard;

    static void describe(tp::TypeDecl<CardPanel>& d);
};

inline constexpr const char* kArcherGenUnlockedKey = "ArcherGenUnlocked";
inline constexpr const char* kMeleeGenUnlockedKey = "MeleeGenUnlocked";

} // namespace battle
