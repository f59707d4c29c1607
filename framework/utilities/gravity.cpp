// Each frame: the way out from the planet's centre, to the character controller and the up axis.
#include <framework/utilities/character_movement.h>
#include <framework/utilities/gravity.h>
#include <platform/core/game_object.h>
#include <platform/maths/rotation.h>
#include <platform/maths/vector_math.h>

namespace framework {

void Gravity::update() {
    CharacterMovement* controller = gameObject().getComponent<CharacterMovement>();
    if (!planet || !controller)
        return;
    tp::Transform& own = transform();
    const tp::Vec3 away = tp::normalizeSafe(own.position() - planet->transform().position());
    controller->RotateGravity(away);
    if (!isAlive())
        return;
    own.setRotation(tp::fromToRotation(own.up(), away) * own.rotation());
}

} // namespace framework
