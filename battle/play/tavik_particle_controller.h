// The hit-particle registry: per slot, the player and the opponent variant of an effect.
#pragma once

#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/type_decl.h>

namespace battle {

// Holds the hit-effect templates as plain data, with a player and an opponent variant in each
// slot. Code that needs an effect picks a slot of the registry and then calls forSide on it to get
// the variant.
struct PlayerAndOpponentParticle {
    tp::TemplateRef playerParticle;
    tp::TemplateRef opponentParticle;

    // Returns a reference into this pair rather than a copy, so it must not outlive the pair.
    // There is no fallback: an unset variant is returned as it is, not replaced by the other
    // side's.
    const tp::TemplateRef& forSide(bool isPlayer) const {
        return isPlayer ? playerParticle : opponentParticle;
    }
    static void describe(tp::TypeDecl<PlayerAndOpponentParticle>& d);
};

class TavikParticleController final : public tp::Component {
public:
    PlayerAndOpponentParticle regularArcharGotHitParticle;
    PlayerAndOpponentParticle spearManGotHitParticle;
    PlayerAndOpponentParticle spearManDoHitParticle;
    PlayerAndOpponentParticle balloonShooterParticle;
    PlayerAndOpponentParticle rockThrowerParticle;
    PlayerAndOpponentParticle poisionThrowerParticle;
    PlayerAndOpponentParticle clubberParticle;
    PlayerAndOpponentParticle normalSwordParticle;
    PlayerAndOpponentParticle swordWithShieldParticle;
    PlayerAndOpponentParticle swordWithShieldDefenceParticle;
    PlayerAndOpponentParticle berskerParticle;
    PlayerAndOpponentParticle bombManParticle;

    static void describe(tp::TypeDecl<TavikParticleController>& d);
};

} // namespace battle
