// The system that advances audio sources and keeps the output in step with them.
#pragma once

#include <platform/audio/audio_output.h>
#include <platform/core/engine.h>
#include <platform/core/handle.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tp {

class AudioSource;
class Component;

// Advances every active audio source at the start of each frame by the unscaled frame time,
// keeps the audio clock, and passes voices and the listener's settings to the output. Voices
// of a source that vanished without stopping them are ended here.
class AudioSystem final : public EngineSystem {
public:
    // A null output means a NullAudioOutput.
    AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioOutput& output() { return *output_; }
    // Unscaled seconds since the system started; runs on while everything is paused.
    double clock() const { return clock_; }
    int32_t voiceCount() const { return static_cast<int32_t>(owners_.size()); }

    void input() override;

    // --- used by sources
    void add(AudioSource& source);
    void remove(const AudioSource& source);
    VoiceId startVoice(Component& owner, const SoundClip& clip, const VoiceSettings& settings,
                       double startSeconds);
    void updateVoice(VoiceId voice, const VoiceSettings& settings);
    void pauseVoice(VoiceId voice, bool paused);
    void stopVoice(VoiceId voice);

private:
    void syncListener();

    Engine& engine_;
    std::unique_ptr<AudioOutput> output_;
    double clock_ = 0;
    float sentVolume_ = -1;
    bool sentPaused_ = false;
    std::vector<Handle<AudioSource>> sources_;
    std::map<VoiceId, Handle<Component>> owners_;
};

} // namespace tp
