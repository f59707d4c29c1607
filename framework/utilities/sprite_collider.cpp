// Overlap tests on sprite bounds.

#include <framework/utilities/sprite_collider.h>

#include <cmath>
#include <glm/geometric.hpp>

namespace framework {

namespace {

// Plain geometric tests on pairs of bounds, with no state between calls. The two box tests that
// work on all three axes compare minimum and maximum corners, while the circle tests and the last
// box test look only at x and y. Both circle tests measure through this helper, which drops z, so
// sprites at different depths can still meet.
float centreDistance(const tp::Bounds& a, const tp::Bounds& b) {
    return glm::length(tp::Vec2(a.center.x - b.center.x, a.center.y - b.center.y));
}

} // namespace

bool SpriteCollider::IsCollided(const tp::Bounds& a, const tp::Bounds& b) {
    const tp::Vec3 aMin = a.min(), aMax = a.max(), bMin = b.min(), bMax = b.max();
    for (int axis = 0; axis < 3; ++axis)
        if (aMin[axis] > bMax[axis] || aMax[axis] < bMin[axis])
            return false;
    return true;
}

bool SpriteCollider::IsContains(const tp::Bounds& a, const tp::Bounds& b) {
    const tp::Vec3 aMin = a.min(), aMax = a.max();
    for (int axis = 0; axis < 3; ++axis)
        if (b.center[axis] < aMin[axis] || b.center[axis] > aMax[axis])
            return false;
    return true;
}

// Either circle may be the inner one. With radii 3 and 1 and centres 2 apart, 2 >= 2 holds, so an
// inner circle touching the rim counts as inside.
bool SpriteCollider::IsCircleOverlappedFully(const tp::Bounds& a, const tp::Bounds& b) {
    return std::abs(a.extents.x - b.extents.x) >= centreDistance(a, b);
}

bool SpriteCollider::IsCircleInCollision(const tp::Bounds& a, const tp::Bounds& b) {
    return a.extents.x + b.extents.x > centreDistance(a, b);
}

// Doubling the centre distance avoids halving the sizes. Widths 4 and 2 with centres 3 apart give
// 6 < 6, which fails.
bool SpriteCollider::IsBoxInCollision(const tp::Bounds& a, const tp::Bounds& b) {
    const tp::Vec3 aSize = a.size(), bSize = b.size();
    return std::abs(a.center.x - b.center.x) * 2 < aSize.x + bSize.x &&
           std::abs(a.center.y - b.center.y) * 2 < aSize.y + bSize.y;
}

} // namespace framework
