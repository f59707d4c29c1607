// Small steps the weapons and their projectiles share.
#pragma once

#include <battle/play/tavik_common_view.h>
#include <platform/core/handle.h>
#include <platform/maths/types.h>

namespace tp {
class Collider;
class Component;
class Engine;
class GameObject;
class Rigidbody;
class Transform;
} // namespace tp

namespace battle {

class TavikAttackHandler;
class TavikParticleController;
struct PlayerAndOpponentParticle;

// A copy of the side's variant of one registry slot under parent, or nullptr (logged for
// requester) when the hub, the registry or the template is missing.
tp::GameObject* copyRegistryParticle(tp::Engine& engine,
                                     PlayerAndOpponentParticle TavikParticleController::*slot,
                                     bool isPlayer, tp::GameObject* parent,
                                     const tp::Component* requester);

// The unit hub behind a weapon's fight loop, or nullptr.
TavikCommonView* weaponOwner(const tp::Handle<TavikAttackHandler>& loop);

// Ties a weapon to its fight loop and writes the weapon's attack kind into the unit hub; a loop
// without a hub is logged for `weapon`.
void bindWeapon(const tp::Component& weapon, tp::Handle<TavikAttackHandler>& slot,
                TavikAttackHandler& loop, AttackType kind);

// A lost weapon falls on its own: its collider leaves the unit and collides, its body (either may
// be missing) drops under gravity.
void dropWeapon(const tp::Handle<tp::Collider>& collider, const tp::Handle<tp::Rigidbody>& body);

// Turns `unit` to the heading of `direction`, keeping its own pitch and roll; a zero direction
// leaves it as it is.
void faceHeading(tp::Transform& unit, tp::Vec3 direction);

} // namespace battle
