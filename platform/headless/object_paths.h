// Paths of the driver and the tree dump: "/Root/Child/Leaf", where a segment "Name[2]" is the
// third live sibling named Name (0-based, in child order), so every object has a path of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tp {

class Engine;
class GameObject;

// nullptr when no live object is there. A segment without an index takes the first sibling
// of that name under which the rest of the path is found.
GameObject* objectAtPath(const Engine& engine, std::string_view path);

// The path objectAtPath finds this object by: an index on every name an earlier sibling shares.
std::string uniquePath(const GameObject& object);

// One segment of uniquePath: the name, with its index when an earlier sibling has the name (or
// when the name itself ends like an index, so it is not read as one).
std::string pathSegment(const std::string& name, int32_t index);

} // namespace tp
