// Closing an unlock card, and the celebration's background and particles after the last.
#include <jumping/round/game_controller.h>
#include <jumping/shops/jump_shop_controller.h>
#include <jumping/shops/unlock_card_closer.h>
#include <platform/core/engine.h>

#include <algorithm>

namespace jumping {

// Destroys the card this component sits on, then looks through the shop's card handles to decide
// whether the celebration's backdrop can be hidden too.
void unlockCardCloser::describe(tp::TypeDecl<unlockCardCloser>& d) {
    d.method("closeCard", &unlockCardCloser::closeCard);
}

void unlockCardCloser::closeCard() {
    // Has to come before the search below, where the closed card must no longer count as left.
    // Nothing after this line uses the component's own members.
    engine().destroy(&gameObject());
    gameController* hub = gameController::find();
    tp::GameObject* shopObject = hub ? hub->gameShopControoler.get() : nullptr;
    auto* shop = shopObject ? shopObject->getComponent<jumpShopController>() : nullptr;
    if (!shop)
        return;
    const bool cardsLeft =
        std::any_of(shop->unlockMenuNoteInforList.begin(), shop->unlockMenuNoteInforList.end(),
                    [](const tp::Handle<tp::GameObject>& card) { return bool(card); });
    if (cardsLeft)
        return;
    if (tp::GameObject* dim = hub->UIBg.get())
        dim->setActive(false);
    if (tp::GameObject* sparks = shop->giftParticle.get())
        sparks->setActive(false);
}

} // namespace jumping
