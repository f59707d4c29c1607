// Overlap tests on the world-space bounding boxes of two sprites. The engine draws no sprites
// in the world, so callers pass each sprite's bounds.
#pragma once

#include <platform/physics/collider.h>

namespace framework {

class SpriteCollider {
public:
    SpriteCollider() = delete;

    // The boxes overlap on every axis, touching included.
    static bool IsCollided(const tp::Bounds& a, const tp::Bounds& b);
    // a's box holds b's centre, its boundary included.
    static bool IsContains(const tp::Bounds& a, const tp::Bounds& b);
    // Each box's x extent taken as a circle's radius in the x-y plane: one circle lies wholly
    // inside the other.
    static bool IsCircleOverlappedFully(const tp::Bounds& a, const tp::Bounds& b);
    // The same circles overlap; circles that only touch do not.
    static bool IsCircleInCollision(const tp::Bounds& a, const tp::Bounds& b);
    // The boxes overlap in x and y (z ignored); touching does not count.
    static bool IsBoxInCollision(const tp::Bounds& a, const tp::Bounds& b);
};

} // namespace framework
