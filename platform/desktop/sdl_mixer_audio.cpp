// Opening the SDL2_mixer device, and its channels playing the audio model's voices.
#include <platform/core/log.h>
#include <platform/desktop/quiet_stderr.h>
#include <platform/desktop/sdl_mixer_audio.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tp {

namespace {

// Opens the mixer device and plays the audio model's voices on its channels. The device keeps
// loaded chunks by file name; the output asks it for a chunk, finds a free channel and records the
// pairing both ways, voice to channel and channel to owner. Later calls reach a channel only while
// both records agree, so an old voice id cannot disturb a newer sound. Both tables belong to one
// output, while the device is shared and must outlive it.
constexpr int32_t kFirstChannels = 32;
constexpr int32_t kMostChannels = 256;

// Maps 0..1 to the mixer's 0..128, clamping outside it: 0.5 gives 64, and 1.7 gives 128.
int32_t mixerVolume(float volume) {
    if (!(volume > 0)) // NaN too
        return 0;
    return static_cast<int32_t>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

SdlMixerDevice::SdlMixerDevice() {
    if (tryOpen())
        return;
    // Copied before the second attempt, which may overwrite SDL's error text.
    const std::string reason = SDL_GetError();
    // No sound card (a server, a container): SDL's dummy driver still consumes the samples.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (tryOpen()) {
        logWarning("no sound device (" + reason + "); playing silently");
        return;
    }
    logWarning("no audio at all (" + std::string(SDL_GetError()) + "); the game goes on silently");
}

// On failure it shuts down the audio subsystem if it started it, so that the next attempt
// initialises again and reads the changed SDL_AUDIODRIVER.
bool SdlMixerDevice::tryOpen() {
    const QuietStderr quiet;
    // Audio that was already initialised elsewhere is used but not owned, and so not shut down
    // here.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        ownsAudio_ = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (ownsAudio_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ownsAudio_ = false;
        }
        return false;
    }
    Mix_AllocateChannels(kFirstChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    open_ = true;
    return true;
}

SdlMixerDevice::~SdlMixerDevice() {
    if (open_) {
        // Playback stops before the chunks it reads are freed, and the chunks go before the mixer
        // closes.
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_)
            if (chunk)
                Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (ownsAudio_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerDevice::chunk(const std::string& file) {
    if (!open_)
        return nullptr;
    if (auto it = chunks_.find(file); it != chunks_.end())
        return it->second;
    Mix_Chunk* loaded = Mix_LoadWAV(file.c_str());
    if (!loaded)
        logWarning("cannot play " + file + ": " + Mix_GetError());
    // A failed load is stored as nullptr too, so the file is neither read nor logged again.
    chunks_[file] = loaded;
    return loaded;
}

SdlMixerAudioOutput::SdlMixerAudioOutput(std::shared_ptr<SdlMixerDevice> device)
    : device_(std::move(device)) {
    if (device_->isOpen()) {
        Mix_HaltChannel(-1);
        Mix_MasterVolume(MIX_MAX_VOLUME);
        // Passing -1 only asks for the channel count; the owner table needs one entry per channel,
        // 0 meaning no owner.
        channelOwners_.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), 0);
    }
}

SdlMixerAudioOutput::~SdlMixerAudioOutput() {
    if (device_->isOpen())
        Mix_HaltChannel(-1);
}

// A voice that ended by itself keeps its channel until startVoice reuses it, so a channel here
// does not mean the voice is still heard.
int32_t SdlMixerAudioOutput::channelOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return -1;
    const int32_t channel = it->second.channel;
    return channelOwners_[static_cast<size_t>(channel)] == voice ? channel : -1;
}

// Doubles the channels when all are busy, 32 to 64 to 128 to 256, then gives -1. The owner table
// grows along with them, since it is indexed by channel.
int32_t SdlMixerAudioOutput::freeChannel() {
    int32_t channel = Mix_GroupAvailable(-1);
    if (channel >= 0)
        return channel;
    const int32_t count = Mix_AllocateChannels(-1);
    if (count >= kMostChannels)
        return -1;
    Mix_AllocateChannels(count * 2);
    channelOwners_.resize(static_cast<size_t>(count * 2), 0);
    return Mix_GroupAvailable(-1);
}

// Returns 0 when nothing could be started: no chunk, no channel, or the mixer refused.
VoiceId SdlMixerAudioOutput::startVoice(const SoundClip& clip, const VoiceSettings& settings,
                                        double /*startSeconds*/) {
    Mix_Chunk* chunk = device_->chunk(clip.file.string());
    if (!chunk)
        return 0;
    const int32_t channel = freeChannel();
    if (channel < 0)
        return 0;
    Mix_Volume(channel, mixerVolume(settings.volume));
    if (Mix_PlayChannel(channel, chunk, settings.loop ? -1 : 0) < 0)
        return 0;
    // The voice itself stays marked as not paused, so setAllPaused(false) will resume it.
    if (allPaused_)
        Mix_Pause(channel);

    const VoiceId id = next_++;
    // 0 is skipped because it stands for a failed start and for a channel without an owner.
    if (next_ == 0)
        next_ = 1;
    // The voice that had this channel before has ended; forget it.
    if (const VoiceId previous = channelOwners_[static_cast<size_t>(channel)])
        voices_.erase(previous);
    channelOwners_[static_cast<size_t>(channel)] = id;
    voices_[id] = Voice{channel, false};
    return id;
}

void SdlMixerAudioOutput::updateVoice(VoiceId voice, const VoiceSettings& settings) {
    if (const int32_t channel = channelOf(voice); channel >= 0)
        Mix_Volume(channel, mixerVolume(settings.volume));
}

void SdlMixerAudioOutput::pauseVoice(VoiceId voice, bool paused) {
    const int32_t channel = channelOf(voice);
    if (channel < 0)
        return;
    // Noted even while everything is paused; setAllPaused(false) then leaves this voice silent.
    voices_[voice].paused = paused;
    if (allPaused_)
        return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void SdlMixerAudioOutput::stopVoice(VoiceId voice) {
    if (const int32_t channel = channelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelOwners_[static_cast<size_t>(channel)] = 0;
    }
    voices_.erase(voice);
}

void SdlMixerAudioOutput::setMasterVolume(float volume) {
    if (device_->isOpen())
        Mix_MasterVolume(mixerVolume(volume));
}

void SdlMixerAudioOutput::setAllPaused(bool paused) {
    allPaused_ = paused;
    for (const auto& [id, voice] : voices_) {
        const int32_t channel = channelOf(id);
        if (channel < 0)
            continue;
        if (paused)
            Mix_Pause(channel);
        else if (!voice.paused)
            Mix_Resume(channel);
    }
}

bool SdlMixerAudioOutput::isPlaying(VoiceId voice) const {
    const int32_t channel = channelOf(voice);
    // The mixer counts a paused channel as playing, so a paused voice gives true.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

} // namespace tp
