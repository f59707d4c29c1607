// The shops' texts for the player: English, or Chinese when the system language is Chinese or
// Chinese (Simplified).
#pragma once

#include <jumping/round/game_controller.h>

#include <cstdint>
#include <optional>
#include <string>

namespace jumping {

bool showsChineseShopTexts();

// What a locked character needs: "You have to play the game 3 times." and its kin; nothing
// for a statistic outside the table.
std::optional<std::string> unlockConditionText(gameController::BearGotWayType type, int32_t n);

// What an unlocked character's card says the player achieved.
std::optional<std::string> achievementText(gameController::BearGotWayType type, int32_t n);

// What a locked accessory needs.
std::string accessoryUnlockText(int32_t totalScore);

} // namespace jumping
