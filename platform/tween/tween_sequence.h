// A timeline of tweens and callbacks played as one tween.
#pragma once

#include <platform/tween/tween.h>

#include <functional>
#include <memory>
#include <vector>

namespace tp {

// A timeline of tweens and callbacks, played as one tween. Items are placed while it is built
// (in the frame it was made, before its first step); tweens handed to it leave the system's
// list and must not have stepped yet, and their delay and loops must be set before they are
// added. A tween looping for ever plays one loop inside it.
//
// Items at one moment run in the order they were added. A Restart loop puts every tween back at
// its start value (the earliest added wins a shared property) and plays the callbacks again;
// Incremental counts as Restart here. A Yoyo loop plays backwards, callbacks included. The ease
// of a sequence is not used: it runs on linear time.
class SequenceTween final : public Tween {
public:
    SequenceTween() : Tween(0) {}

    // Each returns false (and logs) when the item cannot be placed.
    bool append(const std::shared_ptr<Tween>& self, const std::shared_ptr<Tween>& tween);
    bool join(const std::shared_ptr<Tween>& self, const std::shared_ptr<Tween>& tween);
    bool insert(const std::shared_ptr<Tween>& self, double at, const std::shared_ptr<Tween>& tween);
    bool appendInterval(double seconds);
    bool appendCallback(std::function<void()> callback);
    bool insertCallback(double at, std::function<void()> callback);

    bool isTweening(const GameObject& target) const override;
    void killTargeting(const GameObject& target, bool complete) override;

protected:
    void goTo(int64_t loop, double fraction) override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<Tween> tween;   // or
        std::function<void()> callback; // at `start`
    };

    bool place(const std::shared_ptr<Tween>& self, double at, const std::shared_ptr<Tween>& tween);
    bool canChange() const;
    void extendTo(double end);
    double localTime(int64_t loop, double fraction) const;
    void moveTo(double time, bool runCallbacks);
    bool visit(Item& item, double from, double to, bool runCallbacks);

    std::vector<Item> items_;
    double lastStart_ = 0;
    int64_t loop_ = 0;
    // Local time of the loop being played; before the start until the first step and after a
    // restart, so callbacks at 0 run.
    double time_ = -1;
};

// The handle to a sequence; the builders return it for chaining.
class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;
    explicit TweenSequence(const std::shared_ptr<SequenceTween>& sequence)
        : TweenHandle(sequence), sequence_(sequence) {}

    // After everything placed so far.
    TweenSequence& append(const TweenHandle& tween);
    // At the start of the item placed last.
    TweenSequence& join(const TweenHandle& tween);
    // At `at` seconds from the start of the sequence.
    TweenSequence& insert(float at, const TweenHandle& tween);
    TweenSequence& appendInterval(float seconds);
    TweenSequence& appendCallback(std::function<void()> callback);
    TweenSequence& insertCallback(float at, std::function<void()> callback);

private:
    std::weak_ptr<SequenceTween> sequence_;
};

} // namespace tp
