// The draw of today's try characters without repeats, and their reload on a later start.
#include <jumping/round/game_controller.h>
#include <jumping/shops/try_characters.h>
#include <platform/core/engine.h>
#include <platform/maths/random.h>
#include <platform/prefs/preference_store.h>

#include <algorithm>

namespace jumping {

void loadAndRandomTryChars(gameController& hub, std::vector<int32_t>& tryCharCandidates) {
    tryCharCandidates.clear();
    for (size_t i = 0; i < hub.bearConstruct.size(); ++i)
        if (!hub.bearConstruct[i].characterUnlockInfor)
            tryCharCandidates.push_back(static_cast<int32_t>(i));
    const auto count = static_cast<int32_t>(tryCharCandidates.size());
    const int32_t n = std::max(0, std::min(hub.maxTryCharNum, count));

    if (!hub.isFreshDay()) {
        if (hub.engine().prefs().hasKey("jumpLastOffTime"))
            hub.loadRandomCharToday(n);
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        const auto k = tp::processRandom().index(static_cast<size_t>(count - i));
        hub.bearTryLists.push_back({tryCharCandidates[k], false});
        // The last undrawn candidate takes the drawn one's place, so no character comes twice.
        tryCharCandidates[k] = tryCharCandidates[static_cast<size_t>(count - i - 1)];
    }
    hub.saveRandomCharsToday();
    hub.isNotifyShop = true;
    hub.showShopBadge();
}

} // namespace jumping
