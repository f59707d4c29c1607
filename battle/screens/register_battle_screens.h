// The registration of the battle screens and the seams they fill.
#pragma once

namespace battle {

// Registers the battle screens' component types and fills the flow's, the board's and the back
// key's seams with the screens. Registers the battle game first; safe to call twice.
void registerBattleScreens();

} // namespace battle
