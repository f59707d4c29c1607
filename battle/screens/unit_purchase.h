// A shop card's purchase for the player's army.
#pragma once

namespace battle {

class TavikPlayerController;
class TavikUnitInfo;

// Into a free cell, or as an upgrade of the weakest unit of the kind on a full board; for coins,
// or for a rewarded video when they do not suffice.
void purchaseUnit(TavikPlayerController& players, TavikUnitInfo& card);

} // namespace battle
