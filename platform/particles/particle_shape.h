// The shape particles are emitted from, and the way they fly from it.
#pragma once

#include <platform/core/type_decl.h>
#include <platform/maths/random.h>
#include <platform/maths/types.h>

#include <cstdint>

namespace tp {

enum class ParticleShapeKind : int32_t { Sphere = 0, Cone = 1, Box = 2 };

// Where new particles start and which way they fly, in the emitter's own space (unscaled).
//   sphere: inside a ball of the radius, flying straight out from the centre;
//   cone:   on a disc of the radius facing +z, flying up to `angle` degrees away from +z,
//           more the further from the centre (0 degrees: a straight beam);
//   box:    inside a box of the size centred on the emitter, flying along +z.
struct ParticleShape {
    ParticleShapeKind kind = ParticleShapeKind::Cone;
    float radius = 1;
    float angle = 25; // degrees
    Vec3 boxSize{1, 1, 1};

    static void describe(TypeDecl<ParticleShape>& d) {
        d.field("kind", &ParticleShape::kind)
            .field("radius", &ParticleShape::radius)
            .field("angle", &ParticleShape::angle)
            .field("boxSize", &ParticleShape::boxSize);
    }
};

struct ShapeSample {
    Vec3 position;
    Vec3 direction; // unit length
};

// Draws in a fixed order for each kind, so a seed gives the same effect everywhere.
ShapeSample sampleShape(const ParticleShape& shape, Random& random);

} // namespace tp
