// The sound icons' registration at wake; their updaters change nothing.
#include <battle/screens/sound_icon.h>
#include <platform/ui/graphic.h>

namespace battle {

// Exposes the icon fields to content and records the first live widget in Instance. The two static
// updaters have empty bodies, so calling them is harmless even with no widget.
void UISound::describe(tp::TypeDecl<UISound>& d) {
    d.field("soundOnSprite", &UISound::soundOnSprite)
        .field("soundOffSprite", &UISound::soundOffSprite)
        .field("soundImage", &UISound::soundImage)
        .field("soundImage2", &UISound::soundImage2)
        .field("musicOnSprite", &UISound::musicOnSprite)
        .field("musicOffSprite", &UISound::musicOffSprite)
        .field("musicImage", &UISound::musicImage);
}

void UISound::awake() {
    // Keeps the first live widget when another wakes.
    if (!Instance)
        Instance = this;
}

void UISound::UpdateSoundIcon(bool) {}

void UISound::UpdateMusicIcon(bool) {}

} // namespace battle
