// The parts of a battle unit built in code: its root, body, model and place in its army.
#pragma once

#include <battle/play/melee_handlers.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_player_controller.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/particles/particle_system.h>

#include <cstdint>
#include <string>

namespace tp {
class Animator;
class Collider;
class Rigidbody;
} // namespace tp

namespace battle::test {

// Pieces of a unit built in code, for fixtures that pick their own weapon and extras.

// An inactive root on `layer` at `position`; an opponent faces the player's side.
tp::GameObject& beginUnit(tp::Engine& world, const std::string& name, int32_t layer,
                          tp::Vec3 position, bool player);
// A rotation-locked body without gravity and the capsule it stands in.
void addUnitBody(tp::GameObject& root);
// The child model whose animator has the unit's bools ("run", "attack", "jump", "block",
// "dead", "fall"), and the point attacks aim from; both linked to the view.
tp::Animator& addUnitModel(tp::Engine& world, tp::GameObject& root, TavikCommonView& view);
// Wakes the unit and puts it in the army of its side.
void enlistUnit(TavikCommonView& view, bool player, TavikPlayerController& players,
                TavikLevelView& levelView);

bool animBool(const TavikCommonView& unit, const char* name);

// A particle that plays once, briefly, only when told.
tp::ParticleSystem& quietParticle(tp::GameObject& object);
// A held weapon under the root: a small solid box with a body of its own.
void addWeaponObject(tp::Engine& world, tp::GameObject& root, tp::Handle<tp::Collider>& collider,
                     tp::Handle<tp::Rigidbody>& body);

// A melee handler with its weapon and swing effect.
template <class Handler>
Handler& addMelee(tp::Engine& world, tp::GameObject& root) {
    auto& handler = root.addComponent<Handler>();
    addWeaponObject(world, root, handler.weaponCollider, handler.weaponBody);
    tp::GameObject& swing = world.createObject("Swing", &root);
    handler.swingParticle = &quietParticle(swing);
    return handler;
}
// The sword-and-shield handler, with its left-hand weapon and the shield effect's anchor too.
TavikSwordShieldHandler& addSwordShield(tp::Engine& world, tp::GameObject& root);

} // namespace battle::test
