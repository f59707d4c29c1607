// The tween functions of game code, each made and started on the running engine's system.
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/maths/rotation.h>
#include <platform/tween/tween_tracks.h>
#include <platform/tween/tweenable.h>
#include <platform/tween/tweens.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace tp::tween {
namespace {

// Turns the calls of game code into tweens. Each animating function pairs a property with
// functions that read and write it, or with one that adds a share to it, wraps them in a matching
// tween and passes that to startOn(). There the system is looked up, the target is set before the
// tween starts, and ownership moves to the system. The functions hold plain references to the
// transform, so they depend on the tween stopping once its target is destroyed. Without a system,
// the tween is discarded and the caller gets an empty handle.
TweenHandle startOn(GameObject* target, std::shared_ptr<Tween> tween) {
    TweenSystem* tweens = system();
    if (!tweens)
        return {};
    if (target)
        tween->setTarget(*target);
    return tweens->start(std::move(tween));
}

// Callers that pass lambdas must name T, because the compiler cannot deduce it from a lambda
// converted to std::function.
template <class T>
TweenHandle startValue(GameObject* target, std::function<T()> get, std::function<void(T)> set, T to,
                       float duration) {
    return startOn(target,
                   std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, duration));
}

TweenHandle moveAxis(Transform& t, int32_t axis, float to, float duration) {
    return startValue<float>(
        &t.gameObject(), [&t, axis] { return t.position()[axis]; },
        [&t, axis](float v) {
            // The whole position is read again at each write and only one axis replaced, so moveX
            // and moveY can run together on one transform without undoing each other.
            Vec3 p = t.position();
            p[axis] = v;
            t.setPosition(p);
        },
        to, duration);
}

TweenHandle localMoveAxis(Transform& t, int32_t axis, float to, float duration) {
    return startValue<float>(
        &t.gameObject(), [&t, axis] { return t.localPosition()[axis]; },
        [&t, axis](float v) {
            // Read afresh for the same reason as in moveAxis(), here in the parent's space.
            Vec3 p = t.localPosition();
            p[axis] = v;
            t.setLocalPosition(p);
        },
        to, duration);
}

// The mode decides the kind of tween. From 350 to 10 degrees about one axis, Shortest turns 20
// degrees through 0, while Fast blends the numbers and passes 180 halfway.
TweenHandle rotateTo(Transform& t, bool local, Vec3 euler, float duration, RotateMode mode) {
    if (mode == RotateMode::Shortest) {
        // `local` is captured by value because the tween calls these functions long after this
        // call has returned; the transform is captured by reference and must still exist then.
        std::function<Quat()> get = [&t, local] {
            return local ? t.localRotation() : t.rotation();
        };
        std::function<void(Quat)> set = [&t, local](Quat q) {
            if (local)
                t.setLocalRotation(q);
            else
                t.setRotation(q);
        };
        return startOn(&t.gameObject(), std::make_shared<SlerpTween>(std::move(get), std::move(set),
                                                                     euler, duration));
    }
    // Since the angles are blended as plain numbers, going from 0 to 360 makes a full turn here.
    // Shortest would stay put, as both describe the same orientation.
    return startValue<Vec3>(
        &t.gameObject(), [&t, local] { return local ? t.localEulerAngles() : t.eulerAngles(); },
        [&t, local](Vec3 v) {
            if (local)
                t.setLocalEulerAngles(v);
            else
                t.setEulerAngles(v);
        },
        euler, duration);
}

// The tween keeps no start value: `apply` receives fractions that add up to 1 over one full run
// and scales its own total by them.
TweenHandle additive(Transform& t, std::function<void(float)> apply, float duration) {
    return startOn(&t.gameObject(), std::make_shared<AdditiveTween>(std::move(apply), duration));
}

template <class Interface>
TweenHandle componentValue(Component& component, float (Interface::*get)() const,
                           void (Interface::*set)(float), float to, float duration,
                           const char* what) {
    // Fadeable and Fillable are not derived from Component, so this casts across to another base
    // of the same object and gives null when the component does not implement it.
    auto* face = dynamic_cast<Interface*>(&component);
    if (!face) {
        logError(std::string("tween: ") + describeOwner(&component) + " has no " + what);
        return {};
    }
    auto tween = std::make_shared<ValueTween<float>>([face, get] { return (face->*get)(); },
                                                     [face, set](float v) { (face->*set)(v); }, to,
                                                     duration);
    // The functions above hold a raw pointer into the component, which can be destroyed while its
    // game object lives on. The target alone would not cover that, so the component is set as a
    // guard too.
    tween->setGuard(component);
    return startOn(&component.gameObject(), std::move(tween));
}

} // namespace

TweenSystem* system() {
    Engine* engine = Engine::currentOrNull();
    TweenSystem* found = engine ? engine->system<TweenSystem>() : nullptr;
    // Shared by all calls for the life of the process, so the warning appears once whether the
    // engine or just its system is absent, and is not repeated for a later engine.
    static bool warned = false;
    if (!found && !warned) {
        warned = true;
        logWarning("tween: no TweenSystem is registered with the engine; nothing is tweened");
    }
    return found;
}

// Writes all three axes at each step, so it overrides a single-axis move started earlier on the
// same transform.
TweenHandle move(Transform& t, Vec3 to, float duration) {
    return startValue<Vec3>(
        &t.gameObject(), [&t] { return t.position(); }, [&t](Vec3 v) { t.setPosition(v); }, to,
        duration);
}

TweenHandle localMove(Transform& t, Vec3 to, float duration) {
    return startValue<Vec3>(
        &t.gameObject(), [&t] { return t.localPosition(); },
        [&t](Vec3 v) { t.setLocalPosition(v); }, to, duration);
}

TweenHandle moveX(Transform& t, float to, float duration) {
    return moveAxis(t, 0, to, duration);
}
TweenHandle moveY(Transform& t, float to, float duration) {
    return moveAxis(t, 1, to, duration);
}
TweenHandle moveZ(Transform& t, float to, float duration) {
    return moveAxis(t, 2, to, duration);
}

TweenHandle localMoveX(Transform& t, float to, float duration) {
    return localMoveAxis(t, 0, to, duration);
}
TweenHandle localMoveY(Transform& t, float to, float duration) {
    return localMoveAxis(t, 1, to, duration);
}
TweenHandle localMoveZ(Transform& t, float to, float duration) {
    return localMoveAxis(t, 2, to, duration);
}

// A jump count below 1 is raised to 1 by JumpTween.
TweenHandle jump(Transform& t, Vec3 to, float power, int32_t jumps, float duration) {
    return startOn(&t.gameObject(), std::make_shared<JumpTween>(t, to, power, jumps, duration));
}

TweenHandle rotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode) {
    return rotateTo(t, false, eulerDegrees, duration, mode);
}

TweenHandle localRotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode) {
    return rotateTo(t, true, eulerDegrees, duration, mode);
}

TweenHandle localRotateBy(Transform& t, Vec3 localAxis, float degrees, float duration) {
    return additive(
        t,
        [&t, localAxis, degrees](float share) {
            // Multiplying on the right turns about the object's own axis, and normalising keeps
            // rounding from building up over many steps. With 720 degrees and a share of 0.1, this
            // step turns 72. Because the turn is added up in steps and not aimed at an end
            // orientation, two full turns really happen.
            t.setLocalRotation(
                glm::normalize(t.localRotation() * angleAxis(degrees * share, localAxis)));
        },
        duration);
}

TweenHandle scale(Transform& t, float to, float duration) {
    return scale(t, Vec3(to), duration);
}

TweenHandle scale(Transform& t, Vec3 to, float duration) {
    return startValue<Vec3>(
        &t.gameObject(), [&t] { return t.localScale(); }, [&t](Vec3 v) { t.setLocalScale(v); }, to,
        duration);
}

TweenHandle moveBy(Transform& t, Vec3 by, float duration) {
    // The present position is read at each step, so other movement is kept. With `by` (4, 0, 0), a
    // share of 0.25 adds 1 on x, and a negative share takes it back.
    return additive(
        t, [&t, by](float share) { t.setPosition(t.position() + by * share); }, duration);
}

// The change is added, not multiplied: a scale of 2 with `by` 0.5 ends at 2.5, not at 3 or 1.
TweenHandle scaleBy(Transform& t, Vec3 by, float duration) {
    return additive(
        t, [&t, by](float share) { t.setLocalScale(t.localScale() + by * share); }, duration);
}

// An empty handle gives a null target, and startOn() then sets none. Nothing watches what `get`
// and `set` refer to in that case, so it must outlive the tween or the tween must be killed first.
TweenHandle tweenFloat(Handle<GameObject> target, std::function<float()> get,
                       std::function<void(float)> set, float to, float duration) {
    return startValue<float>(target.get(), std::move(get), std::move(set), to, duration);
}

TweenHandle tweenVec3(Handle<GameObject> target, std::function<Vec3()> get,
                      std::function<void(Vec3)> set, Vec3 to, float duration) {
    return startValue<Vec3>(target.get(), std::move(get), std::move(set), to, duration);
}

TweenHandle tweenColor(Handle<GameObject> target, std::function<Color()> get,
                       std::function<void(Color)> set, Color to, float duration) {
    return startValue<Color>(target.get(), std::move(get), std::move(set), to, duration);
}

// The start alpha comes through the same interface as the writes, so a component needs nothing
// beyond Fadeable.
TweenHandle fade(Component& component, float to, float duration) {
    return componentValue<Fadeable>(component, &Fadeable::alpha, &Fadeable::setAlpha, to, duration,
                                    "alpha to fade");
}

TweenHandle fill(Component& component, float to, float duration) {
    return componentValue<Fillable>(component, &Fillable::fillAmount, &Fillable::setFillAmount, to,
                                    duration, "fill amount");
}

// Without a system this is a default TweenSequence that no system steps.
TweenSequence sequence() {
    TweenSystem* tweens = system();
    return tweens ? tweens->startSequence() : TweenSequence();
}

TweenHandle delayedCall(float seconds, std::function<void()> callback) {
    // This tween has a duration of 0, so the delay carries the whole wait. It has no target
    // either, so whatever the callback refers to must still exist when it runs.
    auto tween = std::make_shared<DelayedCallTween>();
    tween->setDelay(seconds);
    tween->setOnComplete(std::move(callback));
    return startOn(nullptr, std::move(tween));
}

void killTweensOf(GameObject& target, bool complete) {
    if (TweenSystem* tweens = system())
        tweens->killTweensOf(target, complete);
}

void killAll(bool complete) {
    if (TweenSystem* tweens = system())
        tweens->killAll(complete);
}

int32_t runningCount() {
    TweenSystem* tweens = system();
    return tweens ? tweens->runningCount() : 0;
}

bool isTweening(GameObject& target) {
    TweenSystem* tweens = system();
    return tweens && tweens->isTweening(target);
}

} // namespace tp::tween
