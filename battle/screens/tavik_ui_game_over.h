// The result page: pays the fight's coins, shows the won or lost banner and the bonus wheel,
// and after a pause the Next button, which loads the battle scene again.
#pragma once

#include <battle/screens/result_payout.h>
#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/methods.h>
#include <platform/core/sequence.h>
#include <platform/core/type_decl.h>

namespace tp {
class GameObject;
class Text;
} // namespace tp

namespace battle {

class TavikUIGameOver final : public tp::Component {
public:
    static constexpr float kPayoutDelay = 0.3f;
    static constexpr float kNextButtonDelay = 1.7f;

    // The live result page; set when a page wakes and none is live.
    static inline tp::Handle<TavikUIGameOver> Instance;

    // Offer boxes: the offer service and the buttons hide them.
    tp::Handle<tp::GameObject> watchAd;
    tp::Handle<tp::GameObject> freeGift;
    tp::Handle<tp::GameObject> unlockItem;
    tp::Handle<tp::GameObject> pageLike;
    tp::Handle<tp::GameObject> nextButton;
    tp::Handle<tp::Text> score; // "+" and the amount
    tp::Handle<tp::GameObject> levelComplete;
    tp::Handle<tp::GameObject> levelFailed;
    tp::Handle<tp::GameObject> coinPanel;
    tp::Handle<tp::GameObject> glowImage;
    tp::Handle<tp::GameObject> spinner; // carries TavikUiSpinner
    tp::Handle<tp::GameObject> levelCompleteBonus;

    static void describe(tp::TypeDecl<TavikUIGameOver>& d);
    static void resetStatics();

    // The payout of the finished fight into the coin store and onto the page.
    void ShowGameOverMenu();
    // Loads the level the level controller now stores: the next after a win, the same after
    // a loss.
    void GoNextLevel();
    void OnUIDisabling(tp::BoolCallback completion);
    void GiveCoin() {}
    void ResetAdservice() {}

    void awake() override;
    void start() override;

private:
    tp::Sequence WaitAndShowGameOver();
};

} // namespace battle
