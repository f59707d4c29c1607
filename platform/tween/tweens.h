// Tweens for game code. Each function reaches the TweenSystem of the running engine
// (Engine::current()); with none registered it returns an empty handle and logs once.
//
//   tp::tween::move(transform(), {0, 2, 0}, 0.5f).setEase(tp::Ease::OutBack, 3).onComplete(f);
//   tp::tween::scale(icon.transform(), 1, 0.3f).from(0.6f);
//   tp::tween::sequence().append(tp::tween::moveY(t, 1, 0.2f)).appendInterval(0.5f)
//       .appendCallback(g);
//
// Rules of play:
// - Tweens advance by the scaled frame time in the tweens phase (after update, sequences and
//   delayed calls; before lateUpdate), so time scale 0 stalls them. A tween's first write is
//   its first step: a tween started before the tweens phase writes in that frame's phase.
// - The default ease is OutQuad. At the end the end value is written exactly (additive
//   tweens add up their share, which float rounding may leave a hair off).
// - A tween runs whether its target is active or not, and stops silently once the target (or
//   the component it writes) is destroyed: no write, no callback.
// - Completion callbacks run in the tweens phase and may destroy the target or start and kill
//   tweens, this one included.
// - Tweens on objects kept across loads survive a scene load; targetless tweens (delayed calls,
//   tweens given no target) and sequences are dropped.
#pragma once

#include <platform/core/component.h>
#include <platform/core/game_object.h>
#include <platform/core/transform.h>
#include <platform/maths/types.h>
#include <platform/tween/tween.h>
#include <platform/tween/tween_sequence.h>
#include <platform/tween/tween_system.h>

#include <cstdint>
#include <functional>

namespace tp::tween {

enum class RotateMode : int32_t {
    Fast,     // each Euler angle lerped on its own, from the angles read back in [0, 360)
    Shortest, // the shortest turn between the two orientations
};

// The running engine's system, or nullptr (logged once).
TweenSystem* system();

// World and local position.
TweenHandle move(Transform& transform, Vec3 to, float duration);
TweenHandle localMove(Transform& transform, Vec3 to, float duration);
TweenHandle moveX(Transform& transform, float to, float duration);
TweenHandle moveY(Transform& transform, float to, float duration);
TweenHandle moveZ(Transform& transform, float to, float duration);
TweenHandle localMoveX(Transform& transform, float to, float duration);
TweenHandle localMoveY(Transform& transform, float to, float duration);
TweenHandle localMoveZ(Transform& transform, float to, float duration);
// To the world point `to` in `jumps` hops of height `power`: the straight line follows the
// ease, each hop adds 4 power f (1 - f) on world y, f the time fraction of the hop.
TweenHandle jump(Transform& transform, Vec3 to, float power, int32_t jumps, float duration);

// To world (rotate) or local (localRotate) Euler angles in degrees.
TweenHandle rotate(Transform& transform, Vec3 eulerDegrees, float duration,
                   RotateMode mode = RotateMode::Fast);
TweenHandle localRotate(Transform& transform, Vec3 eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
// Turns by `degrees` (any size, 360 and beyond) about an axis of the object's own frame,
// adding each step's share to the rotation it has then.
TweenHandle localRotateBy(Transform& transform, Vec3 localAxis, float degrees, float duration);

// Local scale.
TweenHandle scale(Transform& transform, float to, float duration);
TweenHandle scale(Transform& transform, Vec3 to, float duration);

// Blendable: each step adds its share of `by` to whatever the target holds then, so they add
// up with each other and with other tweens on the target.
TweenHandle moveBy(Transform& transform, Vec3 by, float duration);
TweenHandle scaleBy(Transform& transform, Vec3 by, float duration);

// Any value, by get and set. An empty target makes a targetless tween.
TweenHandle tweenFloat(Handle<GameObject> target, std::function<float()> get,
                       std::function<void(float)> set, float to, float duration);
TweenHandle tweenVec3(Handle<GameObject> target, std::function<Vec3()> get,
                      std::function<void(Vec3)> set, Vec3 to, float duration);
TweenHandle tweenColor(Handle<GameObject> target, std::function<Color()> get,
                       std::function<void(Color)> set, Color to, float duration);

// Components implementing Fadeable / Fillable (tweenable.h); an empty handle (logged) for one
// that does not. The tween dies with the component.
TweenHandle fade(Component& component, float to, float duration);
TweenHandle fill(Component& component, float to, float duration);

TweenSequence sequence();
// Calls `callback` after `seconds` of scaled time, in the tweens phase.
TweenHandle delayedCall(float seconds, std::function<void()> callback);

// With `complete`, each tween writes its end value and runs its callback first.
void killTweensOf(GameObject& target, bool complete = false);
void killAll(bool complete = false);
int32_t runningCount();
bool isTweening(GameObject& target);

} // namespace tp::tween
