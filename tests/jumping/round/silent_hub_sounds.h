// The hub's sound lists, as long as the game's, on a silent effect source.
#pragma once

#include <jumping/round/game_controller.h>
#include <platform/audio/audio_source.h>
#include <platform/core/engine.h>

#include <tests/support/silent_clip.h>

#include <cstdint>
#include <string>

namespace jumping::test {

// Hangs a source that does not play on awake on a new object and hands it to the hub, then fills
// the hub's five sound lists with silent clips.
inline void giveSilentSounds(tp::Engine& engine, gameController& hub) {
    tp::GameObject& effects = engine.createObject("effectAudioMg");
    effects.addComponent<tp::AudioSource>().playOnAwake = false;
    hub.effectAudioMg = &effects;
    // Clips in one list share the same name and length, so a test can tell the lists apart by name
    // but not the entries within one.
    auto clips = [](const std::string& name, int32_t count) {
        SoundList list;
        for (int32_t i = 0; i < count; ++i)
            list.push_back(tp::test_support::silentClip(name, 0.5));
        return list;
    };
    hub.perfectJumpSound = clips("perfect", 4);
    hub.normalJumpSound = clips("land", 1);
    hub.cheeringSound = clips("cheer", 4);
    hub.jumpingSound = clips("jump", 1);
    hub.failedSound = clips("lose", 1);
}

} // namespace jumping::test
