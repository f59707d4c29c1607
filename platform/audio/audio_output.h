// Where voices are heard: the output a device plays through, and the silent one.
#pragma once

#include <platform/audio/sound_clip.h>

#include <cstdint>
#include <map>
#include <string>

namespace tp {

// 0 is no voice.
using VoiceId = uint32_t;

struct VoiceSettings {
    float volume = 1; // the source's volume times any one-shot scale, 0 when muted
    float pitch = 1;
    bool loop = false;
    friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

// Where voices are heard. The audio model decides when a voice starts, pauses, ends and where
// it is; an output only mirrors that on a device. The listener's volume and pause-all come as
// master settings, apart from each voice's own volume.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Returns 0 when the voice cannot be played (the model goes on without it).
    virtual VoiceId startVoice(const SoundClip& clip, const VoiceSettings& settings,
                               double startSeconds) = 0;
    virtual void updateVoice(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void pauseVoice(VoiceId voice, bool paused) = 0;
    virtual void stopVoice(VoiceId voice) = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual void setAllPaused(bool paused) = 0;
};

// Headless: plays nothing and remembers what it was told, for tests and dumps.
class NullAudioOutput final : public AudioOutput {
public:
    struct Voice {
        std::string clip;
        VoiceSettings settings;
        double startSeconds = 0;
        bool paused = false;
    };

    VoiceId startVoice(const SoundClip& clip, const VoiceSettings& settings,
                       double startSeconds) override;
    void updateVoice(VoiceId voice, const VoiceSettings& settings) override;
    void pauseVoice(VoiceId voice, bool paused) override;
    void stopVoice(VoiceId voice) override;
    void setMasterVolume(float volume) override { masterVolume_ = volume; }
    void setAllPaused(bool paused) override { allPaused_ = paused; }

    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    // nullptr once the voice has ended.
    const Voice* voice(VoiceId id) const;
    int32_t startedCount() const { return started_; }
    float masterVolume() const { return masterVolume_; }
    bool allPaused() const { return allPaused_; }

private:
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    int32_t started_ = 0;
    float masterVolume_ = 1;
    bool allPaused_ = false;
};

} // namespace tp
