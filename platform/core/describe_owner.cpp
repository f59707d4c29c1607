// The owner text of messages about a component.

#include <platform/core/component_registry.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>

namespace tp {

std::string describeOwner(const Component* component) {
    if (!component)
        return "a destroyed component";
    return component->type().name + " on " + component->gameObject().path();
}

} // namespace tp
