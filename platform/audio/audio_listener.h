// The scene's listener, with the volume and pause-all of the whole process.
#pragma once

#include <platform/core/component.h>

namespace tp {

// The ears of the scene (content puts one on the camera). Its volume and pause-all are global
// for the process, as game code sets them without a listener at hand; a new application run
// resets them to full volume, not paused.
class AudioListener final : public Component {
public:
    static float volume();
    // Clamped to [0, 1].
    static void setVolume(float volume);
    // Pauses every source and one-shot; their positions hold until resumed.
    static bool paused();
    static void setPaused(bool paused);

    static void resetGlobals();
};

} // namespace tp
