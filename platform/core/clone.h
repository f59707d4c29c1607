// A detached copy of an object and its subtree, as instantiating from a template makes.
#pragma once

#include <memory>

namespace tp {

class GameObject;

// A detached copy of an object and its subtree: names, tags, layers, active flags, placement,
// components with their enabled flags and declared fields. References into the copied subtree
// point into the copy; references elsewhere are kept. Nothing is woken.
std::unique_ptr<GameObject> cloneDetached(const GameObject& original);

} // namespace tp
