// The health of a battle unit and every hit it takes.
#pragma once

// Every hit on a unit: the side bonus, the shield block, the bomb knock-back or launch, the
// health taken, death at zero, and the coins a surviving opponent pays per hit. Also kills a
// unit that leaves the arena.

#include <platform/core/component.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace battle {

class TavikCommonView;

class TavikHealthHandler final : public tp::Component {
public:
    tp::Handle<TavikCommonView> playerCommonView;
    float tmpHealth = 0;
    int32_t hitCoins = 0;
    bool isKnockBackReady = false;
    float knockBackFactor = 1.0f;

    static void describe(tp::TypeDecl<TavikHealthHandler>& d);
    void start() override;
    void update() override; // the fall check

    void ReduceHealth(float damage, TavikCommonView* attacker);
    void InitializePlayer(TavikCommonView& view);

private:
    // A lethal bomb hit throws the target away; a survivable one pushes it back once.
    void launch(TavikCommonView& target, const TavikCommonView& attacker);
    void knockBack(TavikCommonView& target, const TavikCommonView& attacker);
};

// The coins of one surviving hit on an opponent: 2 on the first two levels, else
// (generation + 1) x the chart entry of the level number (the last entry past the end),
// halved toward zero for "archar". Computed in 64 bits and clamped to int32.
int32_t coinsForHit(int32_t levelNo, int32_t attackerGeneration, const std::string& attackerID,
                    const std::vector<int32_t>& baseDamageChart);

} // namespace battle
