// Sound on the desktop: the SDL2_mixer device and the audio output that plays through it.
#pragma once

#include <platform/audio/audio_output.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace tp {

// The SDL2_mixer device, opened once for the process's runs. With no sound card it falls back
// to SDL's dummy driver, and if even that fails it stays closed: the game goes on silently.
class SdlMixerDevice {
public:
    SdlMixerDevice();
    ~SdlMixerDevice();
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

    bool isOpen() const { return open_; }
    // SDL's audio driver in use ("pulseaudio", "dummy"...); empty when closed.
    const std::string& driver() const { return driver_; }
    // The samples of a WAV file, loaded once; nullptr (logged once) when unreadable or closed.
    Mix_Chunk* chunk(const std::string& file);

private:
    bool tryOpen();

    bool open_ = false;
    bool ownsAudio_ = false;
    std::string driver_;
    std::map<std::string, Mix_Chunk*> chunks_;
};

// Plays the audio model's voices as chunks on mixer channels. Volume, looping, pause and stop
// are heard; pitch and start offsets are not (the mixer has neither), nor a change of looping
// after the start. One output per device at a time: it owns the channels.
class SdlMixerAudioOutput final : public AudioOutput {
public:
    explicit SdlMixerAudioOutput(std::shared_ptr<SdlMixerDevice> device);
    ~SdlMixerAudioOutput() override;
    SdlMixerAudioOutput(const SdlMixerAudioOutput&) = delete;
    SdlMixerAudioOutput& operator=(const SdlMixerAudioOutput&) = delete;

    VoiceId startVoice(const SoundClip& clip, const VoiceSettings& settings,
                       double startSeconds) override;
    void updateVoice(VoiceId voice, const VoiceSettings& settings) override;
    void pauseVoice(VoiceId voice, bool paused) override;
    void stopVoice(VoiceId voice) override;
    void setMasterVolume(float volume) override;
    void setAllPaused(bool paused) override;

    // Whether the voice is still heard (false once it ended by itself or was stopped).
    bool isPlaying(VoiceId voice) const;

private:
    struct Voice {
        int32_t channel = -1;
        bool paused = false;
    };

    // The voice's channel while the voice still owns it, else -1.
    int32_t channelOf(VoiceId voice) const;
    int32_t freeChannel();

    std::shared_ptr<SdlMixerDevice> device_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwners_;
    VoiceId next_ = 1;
    bool allPaused_ = false;
};

} // namespace tp
