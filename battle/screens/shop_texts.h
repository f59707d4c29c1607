// The words of the shop cards and the menu page in the system language.
#pragma once

#include <platform/services/system_language.h>

#include <string>

namespace battle {

// The label of a card that offers its unit for a video.
std::string freeLabel(tp::SystemLanguage language);

// What the player is told when a purchase finds the board full and a pair still to merge.
struct FullBoardNotice {
    std::string text;
    std::string button;
};
FullBoardNotice fullBoardNotice(tp::SystemLanguage language);

// The words in front of the level number on the menu page, with their trailing space.
std::string levelLabelPrefix(tp::SystemLanguage language);

} // namespace battle
