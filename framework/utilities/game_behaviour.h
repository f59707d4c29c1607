// Scene helpers of the framework: children by tag, unique random draws, a flat look rotation,
// the pointer-over-canvas test and a search for a descendant by name.
#pragma once

#include <platform/maths/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tp {
class Canvas;
class GameObject;
} // namespace tp

namespace framework {

class GameBehaviour {
public:
    GameBehaviour() = delete;

    // The direct children of parent, in child order, whose tag is exactly `tag`.
    static std::vector<tp::GameObject*> FindChildrenWithTag(const tp::GameObject& parent,
                                                            const std::string& tag);
    // A number in [0, max) not yet in `used`, appended to it; -1 (and `used` unchanged) when
    // every candidate is taken or max is not positive, where the draw could never end.
    static int32_t UniqueRandomNumber(int32_t max, std::vector<int32_t>& used);
    // The same over the even numbers 0 to 2 (max - 1); the middle argument is not used.
    static int32_t UniqueRandomNumber(int32_t max, int32_t unused, std::vector<int32_t>& used);
    // A turn about world up whose forward points from `from` toward `to` in the horizontal plane.
    static tp::Quat LookAt(tp::Vec3 from, tp::Vec3 to);
    // Whether an element of this canvas that takes rays lies under the screen point; false
    // without an event system.
    static bool IsPointerOverUIObject(const tp::Canvas& canvas, tp::Vec2 screen);
    // Depth first, children in order, logging each name visited; nullptr when none matches.
    static tp::GameObject* GetChildTransform(const tp::GameObject& parent, const std::string& name);
};

} // namespace framework
