/*
 * Writes each message as a line on standard error, prefixed for errors and warnings, and names a
 * component by its type and its object's path, with fixed text for null.
 */
#include <platform/core/component_registry.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>

#include <iostream>

namespace tp {

void logError(std::string_view message) {
    std::cerr << "error: " << message << '\n';
}
void logWarning(std::string_view message) {
    std::cerr << "warning: " << message << '\n';
}
void logInfo(std::string_view message) {
    std::cerr << message << '\n';
}

std::string describeOwner(const Component* component) {
    if (!component)
        return "a destroyed component";
    return component->type().name + " on " + component->gameObject().path();
}

} // namespace tp
