// set-field: a declared field of a live component, written from a script's text as content
// would write it.
#pragma once

#include <string>

namespace tp {

class GameObject;

// componentField is "Type.field". The value is read as JSON where that fits the field (numbers,
// true/false, null, [x, y, z]) and as plain text otherwise (strings, object paths of the
// driver, template names). Throws ScriptError for an unknown type or field, or a value the
// field does not take; returns false with the reason when the object has no such component.
bool setDeclaredField(GameObject& object, const std::string& componentField,
                      const std::string& value, std::string& problem);

} // namespace tp
