// A colour gradient over a particle's life, in colour keys and alpha keys.
#pragma once

#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <vector>

namespace tp {

struct GradientColorKey {
    Color color; // its alpha is ignored: alpha comes from the alpha keys
    float time = 0;

    static void describe(TypeDecl<GradientColorKey>& d) {
        d.field("color", &GradientColorKey::color).field("time", &GradientColorKey::time);
    }
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    static void describe(TypeDecl<GradientAlphaKey>& d) {
        d.field("alpha", &GradientAlphaKey::alpha).field("time", &GradientAlphaKey::time);
    }
};

// Colour keys and alpha keys over [0, 1], blended linearly between neighbouring keys and held
// before the first and after the last. Keys may come in any order. No keys means white, opaque.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Color evaluate(float time) const;
    // Empty when every key time is within [0, 1].
    std::string check() const;

    static void describe(TypeDecl<Gradient>& d) {
        d.field("colorKeys", &Gradient::colorKeys).field("alphaKeys", &Gradient::alphaKeys);
    }
};

} // namespace tp
