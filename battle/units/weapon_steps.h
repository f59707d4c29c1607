#pragma once

// Small steps the weapons and their projectiles share.

#include <platform/maths/types.h>

namespace tp {
class Component;
class Engine;
class GameObject;
class Transform;
} // namespace tp

namespace battle {

class TavikParticleController;
struct PlayerAndOpponentParticle;

// A copy of the side's variant of one registry slot under parent, or nullptr (logged for
// requester) when the hub, the registry or the template is missing.
tp::GameObject* copyRegistryParticle(tp::Engine& engine,
                                     PlayerAndOpponentParticle TavikParticleController::*slot,
                                     bool isPlayer, tp::GameObject* parent,
                                     const tp::Component* requester);

// Turns `unit` to the heading of `direction`, keeping its own pitch and roll; a zero direction
// leaves it as it is.
void faceHeading(tp::Transform& unit, tp::Vec3 direction);

} // namespace battle
