// The framework's animation tasks: moves, jumps, fades, zooms, turns, shakes and colour changes.
#pragma once

// Frame-stepped animation tasks. Each member returns a task that the calling component runs on
// itself (startSequence(Actions::Move(...)) or co_await Actions::Move(...)); its first step
// runs when started, then one step a frame by the frame's game time. A task ends early when its
// target is destroyed. A duration of 0 or less writes the end value at once and ends at the
// next step.

#include <framework/utilities/color_surfaces.h>
#include <platform/core/component.h>
#include <platform/core/sequence.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

namespace tp {
class GameObject;
class Graphic;
class Image;
class ParticleSystem;
class Text;
class Transform;
} // namespace tp

namespace framework {

// Holds no state; declared as a component type so content may name it, never instantiated.
class Actions : public tp::Component {
public:
    Actions() = default;

    static void describe(tp::TypeDecl<Actions>&) {}

    // Local position, advancing by the fixed step per rendered frame (so it finishes early at
    // frame rates above the physics rate).
    static tp::Sequence MoveWithFixedTime(tp::GameObject& object, tp::Vec3 position,
                                          float duration);
    static tp::Sequence Move(tp::GameObject& object, tp::Vec3 position, float duration);
    static tp::Sequence Move(tp::Transform& trans, tp::Vec3 position, float duration);

    // The sprite of the object, looked up every step; only opacity moves and the colour channels
    // stay those of the first step.
    static tp::Sequence FadeTo(tp::GameObject& obj, float aValue, float aTime);
    static tp::Sequence FadeTo(MaterialSurface& mr, float aValue, float aTime);
    static tp::Sequence FadeTo(SpriteSurface& sr, float aValue, float aTime);
    // The start colour of newly emitted particles (both ends of a random range).
    static tp::Sequence FadeTo(tp::ParticleSystem& obj, float aValue, float aTime);
    static tp::Sequence FadeTo(tp::Text& text, float aValue, float duration);
    static tp::Sequence FadeTo(TextMeshSurface& text, float aValue, float duration);
    static tp::Sequence FadeTo(tp::Image& image, float aValue, float duration);

    static tp::Sequence ZoomTo(tp::GameObject& object, tp::Vec3 scale, float duration);

    // From the colour it has at each step, so it reaches targetColor exactly.
    static tp::Sequence ChangeColor(tp::Graphic& g, tp::Color targetColor, float duration);
    // The object's sprite; stops one step short, never writing targetColor itself.
    static tp::Sequence ChangeColor(tp::GameObject& obj, tp::Color targetColor, float aTime);

    // One step, meant to be called every frame: turns the object about z toward the target.
    static void RotateAgainstTarget(tp::GameObject& object, tp::GameObject& target);

    // Local rotation toward Euler angles (degrees), from the rotation it has at each step.
    static tp::Sequence RotateTo(tp::GameObject& obj, tp::Vec3 target, float duration);
    // World rotation from the one at the first step.
    static tp::Sequence RotateTo(tp::GameObject& obj, tp::Quat target, float duration);
    // World rotation to the first step's Euler angles plus target, axis by axis.
    static tp::Sequence RotateBy(tp::GameObject& obj, tp::Vec3 target, float duration);
    // Never ends: speed degrees a second about the axis in the object's own frame.
    static tp::Sequence RotateAlways(tp::GameObject& g, tp::Vec3 rotateDirection, float speed);

    // Noise offsets replacing local x and y (z kept), full strength for the first half, then
    // fading to 0; puts the object back at its first-step local position at the end.
    static tp::Sequence DoShake(tp::GameObject& g, float duration, float magnitude,
                                float shakingSpeed);

    // Local position on an arc of jumpHeight above the straight line.
    static tp::Sequence Jump(tp::Transform& t, tp::Vec3 startPosition, tp::Vec3 endPosition,
                             float jumpDuration, float jumpHeight);
    static tp::Sequence JumpTo(tp::Transform& t, tp::Vec3 startPosition, tp::Vec3 endPosition,
                               float jumpDuration, float jumpHeight);
};

} // namespace framework
