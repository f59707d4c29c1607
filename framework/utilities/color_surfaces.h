// The colour interfaces of sprites, mesh materials and 3D text.
#pragma once

// Colour seams for drawn things the engine has no component for yet: sprites, the material
// instance of a mesh and 3D text. A component that draws one implements the matching interface
// (next to tp::Component); the animation tasks and the sprite button find it through these.

#include <platform/maths/types.h>

namespace framework {

class ColorSurface {
public:
    virtual ~ColorSurface() = default;
    virtual tp::Color surfaceColor() const = 0;
    virtual void setSurfaceColor(tp::Color color) = 0;
};

// A sprite renderer's colour.
class SpriteSurface : public ColorSurface {};

// The colour of a mesh renderer's own material instance (shared materials stay untouched).
class MaterialSurface : public ColorSurface {};

// A 3D text mesh's colour.
class TextMeshSurface : public ColorSurface {};

} // namespace framework
