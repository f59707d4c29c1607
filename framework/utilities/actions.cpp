// The animation tasks, each a step a frame that writes its target's value for the progress.
#include <framework/utilities/actions.h>
#include <framework/utilities/noise.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/maths/random.h>
#include <platform/maths/rotation.h>
#include <platform/maths/vector_math.h>
#include <platform/particles/particle_system.h>
#include <platform/ui/graphic.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace framework {

namespace {

using tp::Color;
using tp::GameObject;
using tp::Handle;
using tp::Quat;
using tp::Sequence;
using tp::Vec3;

// Writes the value for progress t; false once the target is gone.
using Writer = std::function<bool(float t)>;
// Captures the start values at the first step; an empty writer when the target is gone.
using Begin = std::function<Writer()>;
using StepTime = float (*)();

// The two clocks are plain functions so that they can be passed as StepTime; runToEnd calls the
// one it was given at every step, so progress follows the current frame's length.
float frameTime() {
    return tp::Time::deltaTime();
}
// Counts the same time for each rendered frame, however long the frame was. With a fixed step of
// 0.02 s, a 0.2 s move takes about 10 frames, which is only about 0.1 s at 100 frames a second.
float fixedStepTime() {
    return tp::Time::fixedDeltaTime();
}

// A duration of 0 or less (or NaN) completes at once instead of dividing by it.
float advance(float t, float step, float duration) {
    // The result is not clamped: at t 0.95, a 0.016 s step of a 0.2 s task gives 1.03. Writers
    // must therefore accept progress above 1.
    return duration > 0 ? t + step / duration : 1.0f;
}

// The end value itself once t reaches 1: a + (b - a) can miss b by a rounding step.
float lerpTo(float a, float b, float t) {
    return t >= 1 ? b : tp::lerpClamped(a, b, t);
}
Vec3 lerpTo(Vec3 a, Vec3 b, float t) {
    return t >= 1 ? b : tp::lerpClamped(a, b, t);
}
Color lerpTo(Color a, Color b, float t) {
    return t >= 1 ? b : tp::lerpColor(a, b, t);
}

Color withAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// Form A: the end value is written at the step where t first reaches 1, and the task ends at
// the step after.
Sequence runToEnd(Begin begin, float duration, StepTime stepTime) {
    // The start values are read here, at the task's first step, not when the task is built. begin
    // is taken by value because the coroutine outlives the expression that made it.
    Writer write = begin();
    if (!write)
        co_return;
    float t = 0;
    while (t < 1) {
        // Progress advances before the write, so the start value itself is not written. A 0.2 s
        // task with 0.05 s frames writes at about 0.25, 0.5, 0.75 and 1 and then suspends once
        // more, so a caller awaiting it resumes one frame after the end value appeared.
        t = advance(t, stepTime(), duration);
        if (!write(t))
            co_return;
        co_await tp::NextFrame{};
    }
}

// The surface together with the liveness of the component implementing it.
struct SurfaceRef {
    // The surface pointer alone can't tell whether its component still exists, so a handle to the
    // same object, reached by a cross-cast to tp::Live, is kept beside it. Callers go through
    // get() at each step and don't hold its result across a suspension.
    Handle<tp::Live> live;
    ColorSurface* surface = nullptr;

    // If the surface's object is not a tp::Live, the cast gives null, get() returns nullptr and
    // the fade ends at its first step.
    explicit SurfaceRef(ColorSurface& s) : live(dynamic_cast<tp::Live*>(&s)), surface(&s) {}
    ColorSurface* get() const { return live ? surface : nullptr; }
};

Sequence fadeSurface(SurfaceRef ref, float aValue, float duration) {
    return runToEnd(
        [ref, aValue]() -> Writer {
            ColorSurface* surface = ref.get();
            if (!surface)
                return {};
            // Start and target differ only in alpha, so each step writes back the colour channels
            // read here. A colour change made by other code during the fade is overwritten at the
            // next step.
            const Color start = surface->surfaceColor();
            const Color target = withAlpha(start, aValue);
            return [ref, start, target](float t) {
                ColorSurface* s = ref.get();
                if (!s)
                    return false;
                s->setSurfaceColor(lerpTo(start, target, t));
                return true;
            };
        },
        duration, frameTime);
}

// For widgets that expose a plain color field and can be held by a handle directly, so no
// SurfaceRef is needed. Text and Image both use it.
template <class G>
Sequence fadeGraphic(Handle<G> graphic, float aValue, float duration) {
    return runToEnd(
        [graphic, aValue]() -> Writer {
            if (!graphic)
                return {};
            const Color start = graphic->color;
            const Color target = withAlpha(start, aValue);
            return [graphic, start, target](float t) {
                if (!graphic)
                    return false;
                graphic->color = lerpTo(start, target, t);
                return true;
            };
        },
        duration, frameTime);
}

// Gives nullptr both for a destroyed object and for a live one without a sprite. Callers repeat
// the lookup at every step, since the component can go while the object stays.
SpriteSurface* spriteOf(const Handle<GameObject>& object) {
    return object ? object->getComponent<SpriteSurface>() : nullptr;
}

// Lerps one local vector of a transform (position, scale) from its value at the first step.
Sequence lerpLocal(Handle<GameObject> object, Vec3 (tp::Transform::*read)() const,
                   void (tp::Transform::*write)(Vec3), Vec3 end, float duration,
                   StepTime stepTime) {
    // The member pointers choose the property, so moves and zooms share this one body. read is
    // called once for the start value and write at every step.
    return runToEnd(
        [object, read, write, end]() -> Writer {
            if (!object)
                return {};
            // Because the start is read at the first step, awaited tasks chain: a zoom to 0.9
            // followed by a zoom to 1 begins the second from 0.9.
            const Vec3 start = (object->transform().*read)();
            return [object, write, start, end](float t) {
                if (!object)
                    return false;
                (object->transform().*write)(lerpTo(start, end, t));
                return true;
            };
        },
        duration, stepTime);
}

Sequence moveLocal(Handle<GameObject> object, Vec3 position, float duration, StepTime stepTime) {
    return lerpLocal(object, &tp::Transform::localPosition, &tp::Transform::setLocalPosition,
                     position, duration, stepTime);
}

Sequence jumpLocal(Handle<GameObject> object, Vec3 from, Vec3 to, float duration, float height) {
    return runToEnd(
        [object, from, to, height]() -> Writer {
            if (!object)
                return {};
            // Here dt is the progress from 0 to 1, not a time step. The caller supplies from, so
            // the first step places the object on the arc wherever it was before.
            return [object, from, to, height](float dt) {
                if (!object)
                    return false;
                // Past the end the lift is 0, however far a long frame carried the progress.
                const float lift =
                    dt < 1 ? height * std::max(0.0f, std::sin(std::numbers::pi_v<float> * dt))
                           : 0.0f;
                object->transform().setLocalPosition(lerpTo(from, to, dt) + Vec3(0, lift, 0));
                return true;
            };
        },
        duration, frameTime);
}

// The loop has no end of its own besides the loss of the target, so a caller that awaits it does
// not get past it while the object lives.
Sequence rotateAlways(Handle<GameObject> object, Vec3 axis, float speed) {
    while (object) {
        // Scaled by the frame time, so the turn rate is independent of the frame rate: 90 degrees
        // a second over a 0.02 s frame turns 1.8 degrees.
        object->transform().rotate(axis, speed * tp::Time::deltaTime(), tp::Space::Self);
        co_await tp::NextFrame{};
    }
}

Sequence shake(Handle<GameObject> object, float duration, float magnitude, float shakingSpeed) {
    if (!object)
        co_return;
    float elapsed = 0;
    const Vec3 originalCamPos = object->transform().localPosition();
    // Each shake starts at a random place along the noise, so that repeated shakes don't trace the
    // same path.
    const float randomStart = tp::processRandom().range(-1000.0f, 1000.0f);
    // A duration of 0 or less skips the loop, so the division by duration below is not reached;
    // the position is then written back unchanged.
    while (elapsed < duration) {
        elapsed += tp::Time::deltaTime();
        const float p = elapsed / duration;
        // Stays 1 up to half time, then falls in a straight line: 0.5 at p 0.75 and 0 at p 1. The
        // clamp holds it at 0 when a long frame carries p past 1.
        const float damper = 1.0f - std::clamp(2.0f * p - 1.0f, 0.0f, 1.0f);
        const auto a = static_cast<double>(randomStart + p * shakingSpeed);
        // The same moving coordinate is fed to different noise axes, so x and y get separate
        // offsets instead of moving along a diagonal.
        const float nx = Util::Noise::GetNoise(a, 0, 0);
        const float ny = Util::Noise::GetNoise(0, a, 0);
        // A noise value of 0.5 gives 0 and a value of 1 gives the full magnitude. The result
        // replaces x and y, so an object resting at (3, 4) shakes around (0, 0) until it is put
        // back.
        object->transform().setLocalPosition(Vec3((2 * nx - 1) * damper * magnitude,
                                                  (2 * ny - 1) * damper * magnitude,
                                                  originalCamPos.z));
        co_await tp::NextFrame{};
        // Tested right after the suspension because both the next pass and the restoring write
        // after the loop use the object without another check.
        if (!object)
            co_return;
    }
    object->transform().setLocalPosition(originalCamPos);
    co_await tp::NextFrame{};
}

// Form B: the end is detected before writing, so the exact target colour is never written.
Sequence changeSpriteColor(Handle<GameObject> object, Color targetColor, float duration) {
    SpriteSurface* sprite = spriteOf(object);
    if (!sprite)
        co_return;
    float t = 0;
    // With t at 0 this writes the sprite's own colour back; the first visible change comes a frame
    // later.
    sprite->setSurfaceColor(lerpTo(sprite->surfaceColor(), targetColor, t));
    while (true) {
        co_await tp::NextFrame{};
        // The pointer from before the suspension may be stale, so the sprite is looked up again
        // before it is used.
        sprite = spriteOf(object);
        if (!sprite)
            co_return;
        t = advance(t, tp::Time::deltaTime(), duration);
        if (!(t < 1))
            co_return;
        // Blends from the present colour, not the first one, so the steps compound. At t 0.25, 0.5
        // and 0.75 the gap left is 75%, then 37.5%, then about 9%, and the task ends with that
        // remainder.
        sprite->setSurfaceColor(lerpTo(sprite->surfaceColor(), targetColor, t));
    }
}

} // namespace

Sequence Actions::MoveWithFixedTime(GameObject& object, Vec3 position, float duration) {
    return moveLocal(&object, position, duration, fixedStepTime);
}

// These members are ordinary functions, not coroutines, so the reference is turned into a handle
// during the call itself. The object may then be destroyed before or during the task. A member
// rewritten with co_await would keep the bare reference instead.
Sequence Actions::Move(GameObject& object, Vec3 position, float duration) {
    return moveLocal(&object, position, duration, frameTime);
}

// Follows the transform's game object, since that is what the handle can watch.
Sequence Actions::Move(tp::Transform& trans, Vec3 position, float duration) {
    return moveLocal(&trans.gameObject(), position, duration, frameTime);
}

Sequence Actions::FadeTo(GameObject& obj, float aValue, float aTime) {
    Handle<GameObject> object = &obj;
    return runToEnd(
        [object, aValue]() -> Writer {
            SpriteSurface* sprite = spriteOf(object);
            if (!sprite)
                return {};
            const Color c = sprite->surfaceColor();
            const float alpha = c.a;
            // Captures the object, not the sprite, so a sprite that replaces the first one during
            // the fade is picked up and given the colour read at the first step.
            return [object, c, alpha, aValue](float t) {
                SpriteSurface* s = spriteOf(object);
                if (!s)
                    return false;
                s->setSurfaceColor(withAlpha(c, lerpTo(alpha, aValue, t)));
                return true;
            };
        },
        aTime, frameTime);
}

Sequence Actions::FadeTo(MaterialSurface& mr, float aValue, float aTime) {
    return fadeSurface(SurfaceRef(mr), aValue, aTime);
}

Sequence Actions::FadeTo(SpriteSurface& sr, float aValue, float aTime) {
    return fadeSurface(SurfaceRef(sr), aValue, aTime);
}

Sequence Actions::FadeTo(tp::ParticleSystem& obj, float aValue, float aTime) {
    Handle<tp::ParticleSystem> system = &obj;
    return runToEnd(
        [system, aValue]() -> Writer {
            if (!system)
                return {};
            const tp::ColorRange start = system->startColor;
            // Both ends of the range go to the same alpha while keeping their own colour channels.
            // Ends with alphas 0.2 and 0.8 fading to 0 are at 0.1 and 0.4 halfway.
            const tp::ColorRange target(withAlpha(start.min, aValue), withAlpha(start.max, aValue));
            return [system, start, target](float t) {
                if (!system)
                    return false;
                system->startColor = tp::ColorRange(lerpTo(start.min, target.min, t),
                                                    lerpTo(start.max, target.max, t));
                return true;
            };
        },
        aTime, frameTime);
}

Sequence Actions::FadeTo(tp::Text& text, float aValue, float duration) {
    return fadeGraphic(Handle<tp::Text>(&text), aValue, duration);
}

Sequence Actions::FadeTo(TextMeshSurface& text, float aValue, float duration) {
    return fadeSurface(SurfaceRef(text), aValue, duration);
}

Sequence Actions::FadeTo(tp::Image& image, float aValue, float duration) {
    return fadeGraphic(Handle<tp::Image>(&image), aValue, duration);
}

Sequence Actions::ZoomTo(GameObject& object, Vec3 scale, float duration) {
    return lerpLocal(&object, &tp::Transform::localScale, &tp::Transform::setLocalScale, scale,
                     duration, frameTime);
}

Sequence Actions::ChangeColor(tp::Graphic& g, Color targetColor, float duration) {
    Handle<tp::Graphic> graphic = &g;
    return runToEnd(
        [graphic, targetColor]() -> Writer {
            if (!graphic)
                return {};
            return [graphic, targetColor](float t) {
                if (!graphic)
                    return false;
                // Blends from the colour present at this step, so the approach is quicker than a
                // straight fade and depends on the frame rate: steps at t 0.25, 0.5 and 0.75 leave
                // 75%, 37.5% and about 9% of the gap. The last step closes it, as lerpTo returns
                // the target once t reaches 1.
                graphic->color = lerpTo(graphic->color, targetColor, t);
                return true;
            };
        },
        duration, frameTime);
}

Sequence Actions::ChangeColor(GameObject& obj, Color targetColor, float aTime) {
    return changeSpriteColor(&obj, targetColor, aTime);
}

void Actions::RotateAgainstTarget(GameObject& object, GameObject& target) {
    const Vec3 direction = target.transform().position() - object.transform().position();
    // Two objects at practically the same place give no direction to look along, so the rotation
    // is left alone.
    if (glm::length(direction) <= tp::kZeroVectorLength)
        return;
    const Quat look = tp::lookRotation(direction, Vec3(0, 0, 1));
    // Keeping only w and z and scaling them back to unit length leaves the part of the look
    // rotation that turns about z. For w 0.3 and z 0.4 the length is 0.5, giving w 0.6 and z 0.8,
    // a turn of about 106 degrees.
    const float length = std::sqrt(look.z * look.z + look.w * look.w);
    // With w and z both 0 there is no z turn to extract and the division would fail; the negated
    // test catches a NaN length too.
    if (!(length > 0))
        return;
    const Quat aboutZ(look.w / length, 0, 0, look.z / length);
    tp::Transform& transform = object.transform();
    // Covers a share of the remaining angle each call, 16% for a 0.02 s frame, so the turn slows
    // as it nears the target. From a frame of 0.125 s upward the share reaches 1 and the clamp
    // stops it at the target.
    transform.setRotation(
        tp::slerpClamped(transform.rotation(), aboutZ, 8.0f * tp::Time::deltaTime()));
}

Sequence Actions::RotateTo(GameObject& obj, Vec3 target, float duration) {
    Handle<GameObject> object = &obj;
    return runToEnd(
        [object, target]() -> Writer {
            if (!object)
                return {};
            // The target is fixed once, but the start is not captured: each step turns from the
            // current local rotation, so the steps compound and a rotation applied by other code
            // meanwhile is blended in.
            const Quat targetRotation = tp::eulerToQuat(target);
            return [object, targetRotation](float t) {
                if (!object)
                    return false;
                tp::Transform& transform = object->transform();
                transform.setLocalRotation(
                    tp::slerpClamped(transform.localRotation(), targetRotation, t));
                return true;
            };
        },
        duration, frameTime);
}

Sequence Actions::RotateTo(GameObject& obj, Quat target, float duration) {
    Handle<GameObject> object = &obj;
    return runToEnd(
        [object, target]() -> Writer {
            if (!object)
                return {};
            // The start is captured, so progress 0.25 is a quarter of the whole turn and the rate
            // is even, unlike the Euler overload. Rotations written by other code during the task
            // are overwritten.
            const Quat startRotation = object->transform().rotation();
            return [object, startRotation, target](float t) {
                if (!object)
                    return false;
                object->transform().setRotation(tp::slerpClamped(startRotation, target, t));
                return true;
            };
        },
        duration, frameTime);
}

Sequence Actions::RotateBy(GameObject& obj, Vec3 target, float duration) {
    Handle<GameObject> object = &obj;
    return runToEnd(
        [object, target]() -> Writer {
            if (!object)
                return {};
            const Quat startRotation = object->transform().rotation();
            // Only the resulting orientation is kept, not the number of degrees: a start z of 350
            // plus 20 makes 370, which is the same orientation as 10.
            const Quat targetRotation = tp::eulerToQuat(tp::quatToEuler(startRotation) + target);
            return [object, startRotation, targetRotation](float t) {
                if (!object)
                    return false;
                object->transform().setRotation(tp::slerpClamped(startRotation, targetRotation, t));
                return true;
            };
        },
        duration, frameTime);
}

Sequence Actions::RotateAlways(GameObject& g, Vec3 rotateDirection, float speed) {
    return rotateAlways(&g, rotateDirection, speed);
}

Sequence Actions::DoShake(GameObject& g, float duration, float magnitude, float shakingSpeed) {
    return shake(&g, duration, magnitude, shakingSpeed);
}

Sequence Actions::Jump(tp::Transform& t, Vec3 startPosition, Vec3 endPosition, float jumpDuration,
                       float jumpHeight) {
    return jumpLocal(&t.gameObject(), startPosition, endPosition, jumpDuration, jumpHeight);
}

// Runs the same task as Jump, so a change to jumpLocal affects both.
Sequence Actions::JumpTo(tp::Transform& t, Vec3 startPosition, Vec3 endPosition, float jumpDuration,
                         float jumpHeight) {
    return jumpLocal(&t.gameObject(), startPosition, endPosition, jumpDuration, jumpHeight);
}

} // namespace framework
