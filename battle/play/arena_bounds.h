// The battle board's box in world units, beyond which a unit has left the arena.
#pragma once

#include <platform/maths/types.h>

namespace battle {

// The battle board's box in world units; the limits themselves are inside.
struct ArenaBounds {
    static constexpr float minX = -14.0f;
    static constexpr float maxX = 7.7f;
    static constexpr float minZ = -13.0f;
    static constexpr float maxZ = 26.0f;

    static bool isOutside(const tp::Vec3& p) {
        return p.x < minX || p.x > maxX || p.z < minZ || p.z > maxZ;
    }
};

} // namespace battle
