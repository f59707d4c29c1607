// The listener's process-wide volume and pause-all.
#include <platform/audio/audio_listener.h>

#include <algorithm>

namespace tp {

namespace {
// Keeps one volume and one pause flag for the whole process behind static accessors; AudioSystem
// compares them with what it last sent, so a change reaches the output at its next sync.
struct ListenerGlobals {
    float volume = 1;
    bool paused = false;
};

ListenerGlobals& globals() {
    static ListenerGlobals state;
    return state;
}
} // namespace

float AudioListener::volume() {
    return globals().volume;
}

void AudioListener::setVolume(float volume) {
    globals().volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::paused() {
    return globals().paused;
}

void AudioListener::setPaused(bool paused) {
    globals().paused = paused;
}

void AudioListener::resetGlobals() {
    globals() = {};
}

} // namespace tp
