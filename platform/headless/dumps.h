// What a script run dumps: the preference store, and the object tree a line per object.
#pragma once

#include <string>

namespace tp {

class Engine;
class PreferenceStore;

// {"key": {"type": "int|float|string", "value": ...}, ...} sorted by key.
std::string dumpPrefs(const PreferenceStore& prefs);

// One JSON object a line for every object, depth first in scene order, inactive ones included:
// path (unique, as the driver reads paths), active (in the hierarchy), activeSelf, screen (where
// a canvas or the main camera shows it), position, rotation (Euler degrees), scale, text and
// image where shown, and the declared fields and run-time state of its components.
std::string dumpTree(const Engine& engine);

} // namespace tp
