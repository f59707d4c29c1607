// The tweens phase: running tweens stepped in order, and killed ones dropped.
#include <platform/tween/tween_system.h>

#include <algorithm>

namespace tp {

// Keeps one list of running tweens, steps it in start order during the tweens phase and erases
// entries that have ended, joined a parent or lost their target. The stepping and killing walks go
// by index up to a count taken beforehand and raise walking_, so that a nested call cannot erase
// entries under them. When the outermost walk ends, compact() does the erasing. stepsIt() is the
// test that compaction, killing and counting share for whether an entry still belongs to the
// system. Starting only appends, and a null tween yields an empty handle.
TweenHandle TweenSystem::start(std::shared_ptr<Tween> tween) {
    if (!tween)
        return {};
    TweenHandle handle(tween);
    running_.push_back(std::move(tween));
    return handle;
}

TweenSequence TweenSystem::startSequence() {
    auto sequence = std::make_shared<SequenceTween>();
    running_.push_back(sequence);
    return TweenSequence(sequence);
}

bool TweenSystem::stepsIt(const Tween& tween) const {
    return tween.isActive() && !tween.hasParent() && tween.targetAlive();
}

void TweenSystem::compact() {
    // Erasing moves later entries down, which would make a walk in progress skip some, so nested
    // calls leave the work to the outermost walk.
    if (walking_ > 0)
        return;
    std::erase_if(running_, [this](const std::shared_ptr<Tween>& tween) {
        // A tween that has joined a parent leaves the list without being killed, unlike one whose
        // target has died.
        if (tween->hasParent())
            return true;
        if (!tween->targetAlive())
            tween->kill();
        return !stepsIt(*tween);
    });
}

void TweenSystem::tweens(float dt) {
    ++walking_;
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        // Held here: a callback may start tweens (growing the list) or kill this one.
        const std::shared_ptr<Tween> tween = running_[i];
        if (!tween->isActive() || tween->hasParent())
            continue;
        if (!tween->targetAlive()) {
            tween->kill();
            continue;
        }
        // The second isActive() test covers a tween that was killed during its own advance().
        if (tween->advance(dt) && tween->isActive())
            tween->finish();
    }
    --walking_;
    compact();
}

void TweenSystem::sceneUnloaded() {
    for (const auto& tween : running_)
        if (!tween->hasTarget() || !tween->targetAlive())
            tween->kill();
    compact();
}

void TweenSystem::killTweensOf(const GameObject& target, bool complete) {
    ++walking_;
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> tween = running_[i];
        if (stepsIt(*tween))
            tween->killTargeting(target, complete);
    }
    --walking_;
    compact();
}

void TweenSystem::killAll(bool complete) {
    ++walking_;
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> tween = running_[i];
        if (!stepsIt(*tween))
            continue;
        if (complete)
            tween->complete();
        else
            tween->kill();
    }
    --walking_;
    compact();
}

int32_t TweenSystem::runningCount() const {
    return static_cast<int32_t>(std::count_if(
        running_.begin(), running_.end(), [this](const auto& tween) { return stepsIt(*tween); }));
}

bool TweenSystem::isTweening(const GameObject& target) const {
    return std::any_of(running_.begin(), running_.end(), [&](const auto& tween) {
        return stepsIt(*tween) && tween->isTweening(target);
    });
}

} // namespace tp
