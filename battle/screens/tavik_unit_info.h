// A shop card on the menu page: the price of one more unit of its kind, the buy look when the
// coins suffice, and from level 3 on the free look that offers the unit for a rewarded video.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <string>

namespace tp {
class Button;
class Image;
class Text;
} // namespace tp

namespace battle {

class TavikGridView;

class TavikUnitInfo final : public tp::Component {
public:
    // From this level number on, a card the player cannot pay offers a video.
    static constexpr int32_t kFirstFreeLookLevel = 3;
    // The charts are read at the level number clamped to this.
    static constexpr int32_t kLastPricedLevel = 20;

    std::string unitID;
    double price = 0;
    bool isUnlocked = false; // never used
    tp::Handle<tp::Text> priceText;
    tp::Handle<tp::Image> buttonBg;
    tp::Handle<tp::Image> typeLogo;
    tp::Handle<tp::Button> itemButton;
    std::string buySprite; // sprite names
    std::string adsSprite;
    std::string adIcon;
    std::string coinIcon;

    static void describe(tp::TypeDecl<TavikUnitInfo>& d);

    // Shown only while the kind is owned.
    void InitializeUnit();
    void UpdatePrice();
    // The free look's button follows the ad cooldown.
    void IsRewardADCountDownFinish();
    // -1 when the chart has no entry for the level.
    int32_t GetBasePrice() const;
    // The reward of a video purchase: one more unit of the kind, popped in on the cell.
    void GetUnitFree(TavikGridView& cell, int32_t generation);
    void CheckForTutorial();

    bool showsFreeLook() const { return freeLook_; }

    // max(count - 1, 1) steps: the first two units of a kind cost one step each.
    static double priceFor(double ownedCount, int32_t step);

    void start() override;
    void update() override;

private:
    void setInteractable(bool on);

    bool freeLook_ = false;
};

} // namespace battle
