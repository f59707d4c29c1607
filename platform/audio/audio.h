// The audio library's part of a run: its components, its asset kind and its system.
#pragma once

#include <platform/audio/audio_output.h>

#include <memory>

namespace tp {

class Engine;

// Registers AudioSource, AudioListener and the "sound" asset kind (content/sounds/<name>.wav);
// safe to call again.
void registerAudio();
// Adds the AudioSystem with the given output (a NullAudioOutput when none), before a scene
// loads so its sources find it when activated.
void installAudio(Engine& engine, std::unique_ptr<AudioOutput> output = nullptr);

} // namespace tp
