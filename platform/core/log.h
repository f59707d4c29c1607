// The engine's log, and the owner text that messages about a component begin with.
#pragma once

#include <platform/log/log.h>

#include <string>

namespace tp {

class Component;

// "<type> on /path/to/object", for messages about a component.
std::string describeOwner(const Component* component);

} // namespace tp
