// A tween's play: its delay, loops, ease and callbacks, step by step.
#include <platform/core/log.h>
#include <platform/tween/tween.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tp {

// Turns a position in seconds into a loop index and a fraction, and from those into an eased value
// for the subclass to write. seek() does the splitting, goTo() the mirroring and easing, and
// write() the output; the start value is captured once, before the first goTo(). Finished and
// killed are separate flags, and either one makes the tween inactive. Target and guard each have a
// flag beside the handle, so one never set is told apart from one that has died. TweenHandle locks
// its weak reference for each call and forwards to the tween.
void Tween::setTarget(GameObject& target) {
    target_.reset(&target);
    hasTarget_ = true;
}

void Tween::setGuard(Component& component) {
    guard_.reset(&component);
    hasGuard_ = true;
}

void Tween::setLoops(int32_t count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(count, int32_t{1});
    loopType_ = type;
}

// The link is weak because the sequence owns its items through shared_ptr, and a strong one back
// would form a cycle. The separate flag keeps hasParent() true after the parent is gone.
void Tween::setParent(const std::shared_ptr<Tween>& parent) {
    parent_ = parent;
    hasParent_ = true;
}

bool Tween::targetAlive() const {
    return (!hasTarget_ || target_) && (!hasGuard_ || guard_);
}

// An added tween plays only while every sequence around it does; an expired parent counts as not
// playing.
bool Tween::isPlaying() const {
    if (!isActive() || !targetAlive())
        return false;
    if (!hasParent_)
        return true;
    const auto parent = parent_.lock();
    return parent && parent->isPlaying();
}

// Delay 0.5, duration 2 and 3 loops give 6.5. The delay is counted once, not per loop.
double Tween::fullDuration() const {
    return delay_ + duration_ * std::max(loops_, int32_t{1});
}

bool Tween::isTweening(const GameObject& target) const {
    return isActive() && hasTarget_ && target_.refersTo(&target) && targetAlive();
}

void Tween::killTargeting(const GameObject& target, bool complete) {
    if (!isTweening(target))
        return;
    // The parameter hides the method of the same name, hence this->.
    if (complete)
        this->complete();
    else
        kill();
}

void Tween::from(const TweenValue* value) {
    if (!isActive() || !targetAlive())
        return;
    if (hasStarted()) {
        logWarning("tween: from() after the first step is ignored");
        return;
    }
    if (!applyFrom(value)) {
        logWarning("tween: from() was given no value this tween can start from");
        return;
    }
    // Keeps ensureCaptured() from calling capture() later and replacing the start value just set.
    captured_ = true;
}

void Tween::ensureCaptured() {
    if (!captured_) {
        captured_ = true;
        capture();
    }
}

bool Tween::seek(double position) {
    // Set even while the delay runs, so from() is refused from the first step on, not from the
    // first write.
    stepped_ = true;
    const double previous = position_;
    position_ = position;
    if (position < delay_) {
        atEnd_ = false;
        // Only a sequence moves a tween backwards; it expects the start value back.
        if (captured_ && position < previous)
            goTo(0, 0.0);
        return false;
    }
    ensureCaptured();
    const double active = position - delay_;
    const bool finite = loops_ > 0;
    int64_t loop = 0;
    double fraction = 1.0;
    bool reachedEnd = false;
    // The end is pinned to the last loop at fraction 1: with duration 2 and 3 loops, active time 6
    // is loop 2 at 1.0, not loop 3 at 0. A zero duration ends as soon as the delay is over, and
    // also avoids the division below.
    if (finite && (duration_ <= 0 || active >= duration_ * loops_)) {
        loop = loops_ - 1;
        reachedEnd = true;
    } else if (duration_ > 0) {
        const double loopsDone = std::floor(active / duration_);
        constexpr double kMaxLoop = static_cast<double>(std::numeric_limits<int64_t>::max() / 2);
        // Capped before the cast, as converting a double beyond the int64_t range is undefined.
        loop = static_cast<int64_t>(std::min(loopsDone, kMaxLoop));
        fraction = std::clamp((active - loopsDone * duration_) / duration_, 0.0, 1.0);
    }
    goTo(loop, fraction);
    loop_ = loop;
    // True only on arrival. Further seeks past the end return false until the tween has moved off
    // it, which lets a looping sequence see the end once per pass.
    const bool justFinished = reachedEnd && !atEnd_;
    atEnd_ = reachedEnd;
    return justFinished;
}

void Tween::goTo(int64_t loop, double fraction) {
    const bool backward = loopType_ == LoopType::Yoyo && loop % 2 != 0;
    TweenProgress progress;
    // Mirroring comes before easing, so the way back retraces the same values: fraction 0.25 of an
    // odd yoyo loop is eased as 0.75.
    progress.linear = static_cast<float>(backward ? 1.0 - fraction : fraction);
    progress.eased = evaluateEase(ease_, progress.linear, overshoot_);
    if (loopType_ == LoopType::Incremental)
        progress.cycle =
            static_cast<int32_t>(std::min<int64_t>(loop, std::numeric_limits<int32_t>::max()));
    write(progress);
}

void Tween::complete() {
    if (!isActive())
        return;
    if (!targetAlive()) {
        kill();
        return;
    }
    // complete() may come before any step or during the delay, when no start value has been read
    // yet.
    ensureCaptured();
    // The end of the last loop is not always the end value: a yoyo of 2 loops finishes on loop 1,
    // which runs backwards and lands on the start.
    const int64_t last = loops_ > 0 ? loops_ - 1 : loop_;
    goTo(last, 1.0);
    loop_ = last;
    atEnd_ = true;
    // A sequence's callback may have killed it on the way.
    if (isActive())
        finish();
}

void Tween::finish() {
    // Set before the callback, so a complete() or kill(true) made from inside it finds the tween
    // inactive and does not run the callback again.
    completed_ = true;
    runCompletion();
}

// Leaves the state flags alone, so a sequence can call it for an item it will play again.
void Tween::runCompletion() {
    if (!onComplete_ || !targetAlive())
        return;
    // A copy: the callback may replace or drop this tween's callback while it runs.
    auto callback = onComplete_;
    callback();
}

// ---------------------------------------------------------------- handle

bool TweenHandle::isPlaying() const {
    const auto tween = tween_.lock();
    return tween && tween->isPlaying();
}

void TweenHandle::kill(bool complete) const {
    // The locked pointer keeps the tween alive until the call returns, even if its completion
    // callback drops the owner's reference.
    const auto tween = tween_.lock();
    if (!tween)
        return;
    if (complete)
        tween->complete();
    else
        tween->kill();
}

TweenHandle& TweenHandle::setEase(Ease ease, float overshoot) {
    if (const auto tween = tween_.lock())
        tween->setEase(ease, overshoot);
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (const auto tween = tween_.lock())
        tween->setDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::setLoops(int32_t count, LoopType type) {
    if (const auto tween = tween_.lock())
        tween->setLoops(count, type);
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (const auto tween = tween_.lock())
        tween->setOnComplete(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::setRelative(bool relative) {
    if (const auto tween = tween_.lock())
        tween->setRelative(relative);
    return *this;
}

// A null `value` asks for the plain from(). Otherwise it points at a local of the calling
// overload, so applyFrom() must copy what it needs and not keep the pointer.
TweenHandle& TweenHandle::fromValue(const TweenValue* value) {
    if (const auto tween = tween_.lock())
        tween->from(value);
    return *this;
}

TweenHandle& TweenHandle::from() {
    return fromValue(nullptr);
}

TweenHandle& TweenHandle::from(float start) {
    const TweenValue value = start;
    return fromValue(&value);
}

TweenHandle& TweenHandle::from(Vec3 start) {
    const TweenValue value = start;
    return fromValue(&value);
}

TweenHandle& TweenHandle::from(Color start) {
    const TweenValue value = start;
    return fromValue(&value);
}

} // namespace tp
