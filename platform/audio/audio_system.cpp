// The audio phase: sources advanced, the listener's settings and ended voices sent to the output.
#include <platform/audio/audio_listener.h>
#include <platform/audio/audio_source.h>
#include <platform/audio/audio_system.h>

#include <algorithm>

namespace tp {

// Drives the active sources once a frame and stands between them and the output. Sources join and
// leave through add and remove, and input() advances the clock before it advances them. Each voice
// the output accepts is recorded with its owner, and that record decides which later calls are
// passed on and which voices must be ended because their owner is gone.
AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output)
    : engine_(engine), output_(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {
    syncListener();
}

AudioSystem::~AudioSystem() {
    for (const auto& [voice, owner] : owners_)
        output_->stopVoice(voice);
}

void AudioSystem::syncListener() {
    // sentVolume_ starts at -1, outside the listener's range of 0 to 1, so the first sync, made by
    // the constructor, sends the volume whatever it is.
    if (AudioListener::volume() != sentVolume_) {
        sentVolume_ = AudioListener::volume();
        output_->setMasterVolume(sentVolume_);
    }
    if (AudioListener::paused() != sentPaused_) {
        sentPaused_ = AudioListener::paused();
        output_->setAllPaused(sentPaused_);
    }
}

void AudioSystem::input() {
    const double dt = engine_.time().unscaledDeltaTime;
    clock_ += dt;
    syncListener();
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    // By index with no copy: an advance adds or removes no source, and stays safe if one did.
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* source = sources_[i].get(); source && source->isActiveAndEnabled())
            source->advance(dt, clock_);
    for (auto it = owners_.begin(); it != owners_.end();) {
        if (it->second) {
            ++it;
            continue;
        }
        output_->stopVoice(it->first);
        it = owners_.erase(it);
    }
}

void AudioSystem::add(AudioSource& source) {
    // Keeps a source listed once; listed twice, it would advance at double speed.
    remove(source);
    sources_.emplace_back(&source);
}

void AudioSystem::remove(const AudioSource& source) {
    std::erase_if(sources_, [&](const Handle<AudioSource>& h) { return h.refersTo(&source); });
}

VoiceId AudioSystem::startVoice(Component& owner, const SoundClip& clip,
                                const VoiceSettings& settings, double startSeconds) {
    const VoiceId voice = output_->startVoice(clip, settings, startSeconds);
    // Id 0 never enters owners_, so a source may pass the 0 it was given to the calls below and
    // nothing reaches the output.
    if (voice != 0)
        owners_[voice] = Handle<Component>(&owner);
    return voice;
}

void AudioSystem::updateVoice(VoiceId voice, const VoiceSettings& settings) {
    if (owners_.contains(voice))
        output_->updateVoice(voice, settings);
}

void AudioSystem::pauseVoice(VoiceId voice, bool paused) {
    if (owners_.contains(voice))
        output_->pauseVoice(voice, paused);
}

void AudioSystem::stopVoice(VoiceId voice) {
    // Erasing first makes a second stop of the same voice do nothing.
    if (owners_.erase(voice) != 0)
        output_->stopVoice(voice);
}

} // namespace tp
