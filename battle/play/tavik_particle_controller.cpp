// The declarations of the hit-particle registry and its paired effects.
#include <battle/play/tavik_particle_controller.h>

namespace battle {

// Declares the effect templates under the names of their members. The pair's describe names the
// player and opponent templates, and the registry's describe names each slot that holds such a
// pair. Nothing is spawned or played here.
void PlayerAndOpponentParticle::describe(tp::TypeDecl<PlayerAndOpponentParticle>& d) {
    d.field("playerParticle", &PlayerAndOpponentParticle::playerParticle)
        .field("opponentParticle", &PlayerAndOpponentParticle::opponentParticle);
}

void TavikParticleController::describe(tp::TypeDecl<TavikParticleController>& d) {
    using P = TavikParticleController;
    // A new slot needs a line here besides its member in the class, or the declared type will not
    // include it. The strings repeat the member spelling exactly, "poision" and "bersker"
    // included.
    d.field("regularArcharGotHitParticle", &P::regularArcharGotHitParticle)
        .field("spearManGotHitParticle", &P::spearManGotHitParticle)
        .field("spearManDoHitParticle", &P::spearManDoHitParticle)
        .field("balloonShooterParticle", &P::balloonShooterParticle)
        .field("rockThrowerParticle", &P::rockThrowerParticle)
        .field("poisionThrowerParticle", &P::poisionThrowerParticle)
        .field("clubberParticle", &P::clubberParticle)
        .field("normalSwordParticle", &P::normalSwordParticle)
        .field("swordWithShieldParticle", &P::swordWithShieldParticle)
        .field("swordWithShieldDefenceParticle", &P::swordWithShieldDefenceParticle)
        .field("berskerParticle", &P::berskerParticle)
        .field("bombManParticle", &P::bombManParticle);
}

} // namespace battle
