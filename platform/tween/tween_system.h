// The system that steps every running tween once a frame.
#pragma once

#include <platform/core/engine.h>
#include <platform/tween/tween.h>
#include <platform/tween/tween_sequence.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace tp {

// Steps every tween once a frame, in the tweens phase, by the scaled frame time, in the order
// they were started (so the later-started writes a shared property last). Tweens started during
// the tweens phase (from a completion callback) take their first step in the next frame.
class TweenSystem final : public EngineSystem {
public:
    TweenSystem() = default;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    TweenHandle start(std::shared_ptr<Tween> tween);
    TweenSequence startSequence();

    void tweens(float dt) override;
    // Keeps the tweens of live targets (kept objects); drops the rest, sequences included.
    void sceneUnloaded() override;

    void killTweensOf(const GameObject& target, bool complete = false);
    void killAll(bool complete = false);
    // Tweens and sequences the system steps (a sequence counts once), waiting ones included.
    int32_t runningCount() const;
    bool isTweening(const GameObject& target) const;

private:
    bool stepsIt(const Tween& tween) const;
    void compact();

    std::vector<std::shared_ptr<Tween>> running_;
    // Above 0 while the list is being walked; removal waits until it is back at 0.
    int32_t walking_ = 0;
};

} // namespace tp
