// The hub's steps that belong to the shops and the accessories. Until those are built each does
// the least the round needs, and the places where they will plug in stay here.

#include <jumping/round/game_controller.h>
#include <jumping/round/shop_hooks.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>

namespace jumping {

void gameController::initBearAccessary() {}

void gameController::loadAccessaryStatus() {}

void gameController::judgeAccessaryUnlock() {}

// The celebration belongs to the character shop; while it is missing an unlock is only stored.
void gameController::queueUnlockCelebration(int32_t characterIndex) {
    tp::logError("gameController: no character shop to celebrate character " +
                 std::to_string(characterIndex));
}

void gameController::startUnlockFx() {}

void gameController::showShopBadge() {}

bool gameController::openNoGemsWindow() {
    return shopHooks().openNoGemsWindow();
}

// The character shop's canvas will hold the countdown; until then it sits on the hub's.
tp::GameObject* gameController::reviveCountdownText() const {
    tp::GameObject* canvas = UICanvas.get();
    tp::GameObject* text = canvas ? canvas->find("count_down_txt") : nullptr;
    if (!text)
        tp::logError("gameController: no count_down_txt on UICanvas");
    return text;
}

} // namespace jumping
