// Keeping the frame's changes per swap, and what a back buffer of some age lacks of them.
#include <platform/render/screen_bounds.h>
#include <platform/render/window_damage.h>

#include <algorithm>

namespace tp {

WindowDamage::Interval& WindowDamage::at(int64_t swaps) {
    if (swaps > newest_) {
        // Skipped intervals changed nothing; ones too old to keep are overwritten.
        for (int64_t s = std::max(newest_ + 1, swaps - kKept + 1); s <= swaps; ++s)
            intervals_[static_cast<size_t>(s % kKept)] = Interval{s, {}, false};
        newest_ = swaps;
    }
    return intervals_[static_cast<size_t>(swaps % kKept)];
}

void WindowDamage::frameChanged(int64_t swaps, const PixelRect& part) {
    Interval& interval = at(swaps);
    interval.changed = unite(interval.changed, part);
}

std::optional<PixelRect> WindowDamage::toCopy(int64_t swaps, int32_t age,
                                              const WindowPlacement& placement) {
    Interval& now = at(swaps);
    if (oldest_ < 0)
        oldest_ = swaps; // before it the buffers hold nothing of ours
    if (placement_ != placement) {
        placement_ = placement;
        now.whole = true;
    }
    const int64_t first = swaps - age + 1;
    if (age <= 0 || age > kKept || first <= oldest_)
        return std::nullopt;
    PixelRect copy;
    for (int64_t s = first; s <= swaps; ++s) {
        const Interval& interval = intervals_[static_cast<size_t>(s % kKept)];
        if (interval.whole)
            return std::nullopt;
        copy = unite(copy, interval.changed);
    }
    return copy;
}

} // namespace tp
