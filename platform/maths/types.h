// The engine's vector, quaternion, matrix and colour types.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace tp {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA in [0, 1]; white and opaque by default.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(const Color&, const Color&) = default;
};

// All four channels, with t clamped to [0, 1].
Color lerpColor(Color a, Color b, float t);

// Channels outside 0..255 are clamped.
Color colorFrom255(int r, int g, int b, int a = 255);

} // namespace tp
