#pragma once

#include <string>

namespace tp {

class Engine;
class PreferenceStore;

// {"key": {"type": "int|float|string", "value": ...}, ...} sorted by key.
std::string dumpPrefs(const PreferenceStore& prefs);

// One JSON object a line for every object, depth first in scene order, inactive ones included:
// path, active, position, rotation (Euler degrees), scale, text and image where shown, and the
// declared fields of its components.
std::string dumpTree(const Engine& engine);

} // namespace tp
