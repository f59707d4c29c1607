// The gravity direction of the character stand-in, as the tree dump shows it.
#include <framework/utilities/character_movement.h>

namespace framework {

nlohmann::json CharacterMovement::inspectState() const {
    return {{"gravityDirection", {gravityDirection_.x, gravityDirection_.y, gravityDirection_.z}}};
}

} // namespace framework
