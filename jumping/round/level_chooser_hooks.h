// What the hub and the bear ask of the level chooser (jumping/levels), which works on the hub.
#pragma once

namespace jumping {

// The level chooser component on the hub's UICanvas implements this; the hub finds it there.
class LevelChooserHooks {
public:
    virtual ~LevelChooserHooks() = default;
    // Marks the finished levels on the chooser.
    virtual void refreshLevelUI() = 0;
    // The pay-lives box, offered after a level is lost: retry for lives, or leave.
    virtual void showLevelCost() = 0;
};

} // namespace jumping
