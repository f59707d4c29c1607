// The registration of the result-side screens.
#pragma once

namespace battle {

// The result page, the bonus wheel and the video offer; safe to call twice.
void registerResultScreens();

} // namespace battle
