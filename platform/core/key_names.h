// The keys the input layer names: what a front end queues and game code and scripts ask for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tp {

// In a stable order: a to z, 0 to 9, f1 to f12, then the named keys ("space", "escape"...).
const std::vector<std::string>& knownKeyNames();
bool isKnownKeyName(std::string_view name);

} // namespace tp
