// A tween sequence's timeline: items placed, and played forwards and backwards by its loops.
#include <platform/core/log.h>
#include <platform/tween/tween_sequence.h>

#include <algorithm>

namespace tp {

// Builds a timeline of tweens and callbacks and plays it by moving a local clock. The builders all
// pass canChange(), store an item with its start time and stretch the duration to cover it. During
// play the base seek() calls goTo(), which plays out the loops passed and then the current one;
// moveTo() walks the items and visit() seeks a tween or runs a callback. A callback may end the
// sequence at any point, so activity is checked again after each visit and the walk stops. The
// TweenSequence builders lock their weak reference and forward.
bool SequenceTween::canChange() const {
    if (!isActive()) {
        logWarning("tween sequence: changed after it finished or was killed");
        return false;
    }
    if (hasStarted()) {
        logWarning("tween sequence: changed after its first step");
        return false;
    }
    return true;
}

// Only ever grows, so an item inserted early does not cut off later ones.
void SequenceTween::extendTo(double end) {
    if (end > duration())
        setDuration(end);
}

// `self` must be the shared pointer to this sequence, as the added tween keeps a weak link made
// from it.
bool SequenceTween::place(const std::shared_ptr<Tween>& self, double at,
                          const std::shared_ptr<Tween>& tween) {
    if (!canChange())
        return false;
    if (!tween || !tween->isActive()) {
        logWarning("tween sequence: the tween added is empty or already over");
        return false;
    }
    // Adding the sequence to itself would make it own itself and recurse during play.
    if (tween == self || tween->hasParent() || tween->hasStarted()) {
        logWarning("tween sequence: a tween can join one sequence, before its first step");
        return false;
    }
    if (tween->loops() < 0) {
        logWarning("tween sequence: a tween looping for ever plays one loop in a sequence");
        // An endless tween never reports its end from seek(), so its completion callback would not
        // run inside the sequence.
        tween->setLoops(1, tween->loopType());
    }
    tween->setParent(self);
    at = std::max(at, 0.0);
    items_.push_back({at, tween, {}});
    lastStart_ = at;
    // Delay and loops are read here, once: a start of 1, delay 0.5 and two loops of 2 s end at
    // 5.5. Later changes to them would not stretch the timeline.
    extendTo(at + tween->fullDuration());
    return true;
}

bool SequenceTween::append(const std::shared_ptr<Tween>& self,
                           const std::shared_ptr<Tween>& tween) {
    return place(self, duration(), tween);
}

bool SequenceTween::join(const std::shared_ptr<Tween>& self, const std::shared_ptr<Tween>& tween) {
    return place(self, lastStart_, tween);
}

bool SequenceTween::insert(const std::shared_ptr<Tween>& self, double at,
                           const std::shared_ptr<Tween>& tween) {
    return place(self, at, tween);
}

bool SequenceTween::appendInterval(double seconds) {
    if (!canChange())
        return false;
    // The gap counts as the last placed item, so a following join() starts where the gap begins,
    // not where it ends.
    lastStart_ = duration();
    extendTo(duration() + std::max(seconds, 0.0));
    return true;
}

bool SequenceTween::appendCallback(std::function<void()> callback) {
    return insertCallback(duration(), std::move(callback));
}

// Leaves lastStart_ alone, so a join() after a callback still lines up with the last tween or
// interval.
bool SequenceTween::insertCallback(double at, std::function<void()> callback) {
    if (!canChange() || !callback)
        return false;
    at = std::max(at, 0.0);
    items_.push_back({at, nullptr, std::move(callback)});
    extendTo(at);
    return true;
}

// The sequence's own target plays no part; the answer comes from its items, and nested sequences
// answer the same way.
bool SequenceTween::isTweening(const GameObject& target) const {
    if (!isActive())
        return false;
    return std::any_of(items_.begin(), items_.end(), [&](const Item& item) {
        return item.tween && item.tween->isTweening(target);
    });
}

void SequenceTween::killTargeting(const GameObject& target, bool complete) {
    // Completing an item can run a callback that kills this sequence, so isActive() is tested
    // before each item.
    for (size_t i = 0; i < items_.size() && isActive(); ++i)
        if (items_[i].tween)
            items_[i].tween->killTargeting(target, complete);
}

double SequenceTween::localTime(int64_t loop, double fraction) const {
    const bool backward = loopType() == LoopType::Yoyo && loop % 2 != 0;
    return duration() * (backward ? 1.0 - fraction : fraction);
}

void SequenceTween::goTo(int64_t loop, double fraction) {
    if (loop < loop_)
        loop_ = loop; // rewound by an enclosing sequence: go straight there
    // Each loop left behind is played to its end first, so its last callbacks and end values are
    // not lost when a frame crosses the boundary.
    while (loop_ < loop) {
        moveTo(localTime(loop_, 1.0), true);
        if (!isActive())
            return;
        // A long frame over many short loops plays the last two of them; the parity is kept
        // so a yoyo ends facing the right way.
        if (loop - loop_ > 2)
            loop_ += (loop - loop_ - 2) / 2 * 2;
        ++loop_;
        // A yoyo needs no rewind, since its next loop begins where this one ended. The others go
        // back to 0 silently, then put the clock before 0 so that callbacks at 0 count as crossed
        // again.
        if (loopType() != LoopType::Yoyo) {
            moveTo(0, false);
            time_ = -1;
        }
    }
    moveTo(localTime(loop, fraction), true);
}

bool SequenceTween::visit(Item& item, double from, double to, bool runCallbacks) {
    if (!item.tween) {
        // The moment left is excluded and the moment reached included, in both directions. A
        // callback at 2 runs on a move from 1 to 2 but not again from 2 to 3, and one at a yoyo's
        // turning point runs once.
        const bool crossed = to >= from ? item.start > from && item.start <= to
                                        : item.start >= to && item.start < from;
        if (runCallbacks && crossed) {
            auto callback = item.callback; // the callback may end this sequence
            callback();
        }
        return isActive();
    }
    Tween& tween = *item.tween;
    if (!tween.isActive())
        return true;
    const double end = item.start + tween.fullDuration();
    // Tests whether the span moved over overlaps the item's span, ends included. An item at 2..3
    // is skipped by a move from 1 to 1.5, but a move from 1 to 5 reaches it and seeks it past its
    // end, so it still writes its end value.
    if (std::max(std::min(from, to), item.start) > std::min(std::max(from, to), end))
        return true; // this move does not reach it
    if (!tween.targetAlive()) {
        tween.kill();
        return true;
    }
    // Runs the callback without finish(): a completed tween would be inactive and skipped when a
    // later loop or a backward move needs it.
    if (tween.seek(to - item.start) && tween.isActive())
        tween.runCompletion();
    return isActive();
}

void SequenceTween::moveTo(double time, bool runCallbacks) {
    // The old time is saved first because visit() needs both ends of the move.
    const double from = time_;
    time_ = time;
    // Keeps going if a callback kills an item; stops if one kills the sequence.
    if (time >= from) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (!visit(items_[i], from, time, runCallbacks))
                return;
    } else {
        // Backward moves visit the latest item first, so where items share a property the earliest
        // added writes last and its start value stays. The test comes before the decrement, so the
        // unsigned index stops at 0.
        for (size_t i = items_.size(); i-- > 0;)
            if (!visit(items_[i], from, time, runCallbacks))
                return;
    }
}

// ---------------------------------------------------------------- handle

TweenSequence& TweenSequence::append(const TweenHandle& tween) {
    // The locked pointer serves as the object and as `self`. An empty or expired tween handle
    // locks to null, which place() logs and refuses; if the sequence itself is gone, nothing
    // happens.
    if (const auto sequence = sequence_.lock())
        sequence->append(sequence, tween.lock());
    return *this;
}

TweenSequence& TweenSequence::join(const TweenHandle& tween) {
    if (const auto sequence = sequence_.lock())
        sequence->join(sequence, tween.lock());
    return *this;
}

TweenSequence& TweenSequence::insert(float at, const TweenHandle& tween) {
    if (const auto sequence = sequence_.lock())
        sequence->insert(sequence, at, tween.lock());
    return *this;
}

TweenSequence& TweenSequence::appendInterval(float seconds) {
    if (const auto sequence = sequence_.lock())
        sequence->appendInterval(seconds);
    return *this;
}

TweenSequence& TweenSequence::appendCallback(std::function<void()> callback) {
    if (const auto sequence = sequence_.lock())
        sequence->appendCallback(std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::insertCallback(float at, std::function<void()> callback) {
    if (const auto sequence = sequence_.lock())
        sequence->insertCallback(at, std::move(callback));
    return *this;
}

} // namespace tp
