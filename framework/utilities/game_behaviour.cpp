// Scene helpers of the framework.

#include <framework/utilities/game_behaviour.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/maths/random.h>
#include <platform/maths/rotation.h>
#include <platform/ui/canvas_raycast.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace framework {

namespace {

// Offers scene helpers that keep no state of their own. Both unique draws go through one helper,
// which makes sure a free number exists before it draws at random, and the caller's list is the
// only memory between calls. The child searches walk the object tree, pass over children that are
// no longer alive and return plain pointers to objects the tree holds.
bool taken(const std::vector<int32_t>& used, int32_t value) {
    return std::find(used.begin(), used.end(), value) != used.end();
}

// Draws `step` times a number in [0, max) until it is free.
int32_t drawFree(int32_t max, int32_t step, std::vector<int32_t>& used) {
    if (max <= 0)
        return -1;
    bool anyFree = false;
    // This scan is what lets the loop below end. With max 3 and step 2 the candidates are 0, 2 and
    // 4, so a list of 0 and 4 still leaves 2. Entries that are not candidates do no harm.
    for (int32_t k = 0; k < max && !anyFree; ++k)
        anyFree = !taken(used, k * step);
    if (!anyFree)
        return -1;
    int32_t value = 0;
    // Draws again on every taken number, so a nearly full list costs more tries: about max of them
    // on average when one is left.
    do {
        value = tp::processRandom().range(0, max) * step;
    } while (taken(used, value));
    used.push_back(value);
    return value;
}

} // namespace

std::vector<tp::GameObject*> GameBehaviour::FindChildrenWithTag(const tp::GameObject& parent,
                                                                const std::string& tag) {
    std::vector<tp::GameObject*> found;
    for (const auto& child : parent.children())
        if (child->isAlive() && child->tag() == tag)
            found.push_back(child.get());
    return found;
}

int32_t GameBehaviour::UniqueRandomNumber(int32_t max, std::vector<int32_t>& used) {
    return drawFree(max, 1, used);
}

int32_t GameBehaviour::UniqueRandomNumber(int32_t max, int32_t, std::vector<int32_t>& used) {
    return drawFree(max, 2, used);
}

tp::Quat GameBehaviour::LookAt(tp::Vec3 from, tp::Vec3 to) {
    // With x first and z second the angle is measured from +z, matching a turn about y: a target
    // straight along +x gives 90. Equal points give 0.
    const float yaw = std::atan2(to.x - from.x, to.z - from.z) * 180 / std::numbers::pi_v<float>;
    return tp::angleAxis(yaw, {0, 1, 0});
}

bool GameBehaviour::IsPointerOverUIObject(const tp::Canvas& canvas, tp::Vec2 screen) {
    return tp::canvasTakesRayAt(canvas, screen);
}

tp::GameObject* GameBehaviour::GetChildTransform(const tp::GameObject& parent,
                                                 const std::string& name) {
    for (const auto& child : parent.children()) {
        if (!child->isAlive())
            continue;
        tp::logInfo(child->name());
        if (child->name() == name)
            return child.get();
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct second child. The parent's own name is not compared.
        if (child->childCount() > 0)
            if (tp::GameObject* found = GetChildTransform(*child, name))
                return found;
    }
    return nullptr;
}

} // namespace framework
