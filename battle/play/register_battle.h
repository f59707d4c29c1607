// The registration of the battle game.
#pragma once

namespace battle {

// Registers every battle component type, the battle flags' reset and the back key's hooks.
void registerBattleGame();

} // namespace battle
