// The registration of the menu-side screens.
#pragma once

namespace battle {

// The menu page, the gameplay page, the buttons, the shop cards and the tutorial's hints;
// safe to call twice.
void registerMenuScreens();

} // namespace battle
