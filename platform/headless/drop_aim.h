// Where a drag must bring what it carries for it to come down on a target.
#pragma once

#include <platform/maths/types.h>

#include <optional>

namespace tp {

class Engine;
class GameObject;

struct DropAim {
    Vec2 point{0, 0};
    // The carried object must show at point (it may not sit under the pointer); else the
    // pointer itself goes there.
    bool steersCarried = true;
};

// Two world objects the main camera sees: the point straight above (or below) the target at the
// carried object's height, since a lifted object floats nearer the camera than the ground it is
// over. Two canvas elements: the target's centre. One of each (a unit dropped on a card): the
// pointer onto the target. nullopt when the point is not on screen.
std::optional<DropAim> dropAim(const Engine& engine, const GameObject& carried,
                               const GameObject& target);

} // namespace tp
