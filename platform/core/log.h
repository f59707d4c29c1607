#pragma once

#include <string>
#include <string_view>

namespace tp {

class Component;
class GameObject;

// One line on stderr. Debug lines have no effect on behaviour.
void logError(std::string_view message);
void logWarning(std::string_view message);
void logInfo(std::string_view message);

// "<type> on /path/to/object", for messages about a component.
std::string describeOwner(const Component* component);

} // namespace tp
