// The tween object and the handle game code keeps to it. Tweens are made by the functions of
// platform/tween/tweens.h and stepped by the TweenSystem; see there for the rules of play.
#pragma once

#include <platform/core/component.h>
#include <platform/core/game_object.h>
#include <platform/maths/types.h>
#include <platform/tween/ease.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

namespace tp {

enum class LoopType : int32_t {
    Restart,     // each loop starts again from the start value
    Yoyo,        // every other loop plays backwards
    Incremental, // each loop continues from where the last one ended
};

// A start value handed to from(): a float for single values and uniform scale, a Vec3 for
// positions, scales and Euler angles, a Color for colours.
using TweenValue = std::variant<float, Vec3, Color>;

// Where a tween stands within one loop when it writes.
struct TweenProgress {
    float eased = 0;   // the ease applied to `linear`; may leave [0, 1] (Back eases)
    float linear = 0;  // time fraction of the loop, mirrored on the way back of a yoyo
    int32_t cycle = 0; // loops already done of an incremental tween, else 0
};

// One animation. Owned by the TweenSystem, or by the sequence it was added to; everyone else
// holds a TweenHandle. Positions are seconds since the tween began, its delay included.
class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void setTarget(GameObject& target);
    // A component the tween writes to: the tween dies with it as with its target.
    void setGuard(Component& component);
    void setEase(Ease ease, float overshoot) {
        ease_ = ease;
        overshoot_ = overshoot;
    }
    void setDelay(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    // A negative count loops for ever; 0 counts as 1.
    void setLoops(int32_t count, LoopType type);
    void setRelative(bool relative) { relative_ = relative; }
    void setOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    // Before the first step: writes the start value now, `value` or else the tween's end value;
    // the target's present value becomes the end unless `value` is given.
    void from(const TweenValue* value);

    // Moves to `position`; true when this move reached the end of the last loop.
    bool seek(double position);
    bool advance(float dt) { return seek(position_ + dt); }
    // Writes the end of the last loop (of the current one when looping for ever), then runs the
    // completion callback. A tween whose target is gone just dies.
    void complete();
    void kill() { killed_ = true; }
    // Marks the tween done after it wrote its end, then runs the completion callback.
    void finish();
    // The completion callback, unless the target is gone.
    void runCompletion();

    // Neither finished nor killed.
    bool isActive() const { return !killed_ && !completed_; }
    bool targetAlive() const;
    bool hasTarget() const { return hasTarget_; }
    bool isPlaying() const;
    // Delay and every loop; a tween looping for ever counts one loop.
    double fullDuration() const;
    // Stepped at least once (a from() does not count).
    bool hasStarted() const { return stepped_; }
    int32_t loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }

    // A sequence steps the tweens added to it; the system leaves them alone.
    void setParent(const std::shared_ptr<Tween>& parent);
    bool hasParent() const { return hasParent_; }

    // Whether this tween (or one in this sequence) writes to `target`.
    virtual bool isTweening(const GameObject& target) const;
    virtual void killTargeting(const GameObject& target, bool complete);

protected:
    explicit Tween(double duration) { setDuration(duration); }
    void setDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
    double duration() const { return duration_; }
    bool relative() const { return relative_; }

    // Reads the start value from the target, on the first step after the delay.
    virtual void capture() {}
    virtual void write(const TweenProgress& /*progress*/) {}
    // Puts the tween `fraction` of the way through loop `loop`.
    virtual void goTo(int64_t loop, double fraction);
    // False when the tween has no start value to set.
    virtual bool applyFrom(const TweenValue* /*value*/) { return false; }

private:
    void ensureCaptured();

    Handle<GameObject> target_;
    Handle<Component> guard_;
    bool hasTarget_ = false;
    bool hasGuard_ = false;
    std::weak_ptr<Tween> parent_;
    bool hasParent_ = false;
    std::function<void()> onComplete_;
    double duration_ = 0;
    double delay_ = 0;
    double position_ = 0;
    int64_t loop_ = 0;
    int32_t loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    float overshoot_ = kDefaultOvershoot;
    bool relative_ = false;
    bool captured_ = false;
    bool stepped_ = false;
    bool atEnd_ = false;
    bool killed_ = false;
    bool completed_ = false;
};

// A weak reference to a tween. Every call is harmless once the tween has finished or died,
// and on an empty handle. The setters are meant for the frame the tween was made in.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    // Running or waiting out its delay, with its target alive.
    bool isPlaying() const;
    // With `complete`, the end value is written and the completion callback runs first.
    void kill(bool complete = false) const;

    TweenHandle& setEase(Ease ease, float overshoot = kDefaultOvershoot);
    TweenHandle& setDelay(float seconds);
    // count -1 loops for ever.
    TweenHandle& setLoops(int32_t count, LoopType type = LoopType::Restart);
    TweenHandle& onComplete(std::function<void()> callback);
    // The value given to the tween becomes the start, the present value the end.
    TweenHandle& from();
    // From `start` to the value given to the tween. Call setRelative() first if wanted.
    TweenHandle& from(float start);
    TweenHandle& from(Vec3 start);
    TweenHandle& from(Color start);
    // The value given to the tween is an offset from the start value.
    TweenHandle& setRelative(bool relative = true);

    std::shared_ptr<Tween> lock() const { return tween_.lock(); }

private:
    TweenHandle& fromValue(const TweenValue* value);

    std::weak_ptr<Tween> tween_;
};

} // namespace tp
