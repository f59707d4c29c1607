// Colours from 0-255 components.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

namespace framework {

// A component type only by declaration: nothing makes one, every operation is static.
class Colors final : public tp::Component {
public:
    static void describe(tp::TypeDecl<Colors>&) {}

    static tp::Color RGBA(float r, float g, float b, float a) {
        return {r / 255, g / 255, b / 255, a / 255};
    }
    static tp::Color RGB(float r, float g, float b) { return {r / 255, g / 255, b / 255, 1}; }
    // The colour with its alpha replaced.
    static tp::Color Alpha(tp::Color c, float a) { return {c.r, c.g, c.b, a / 255}; }
};

} // namespace framework
