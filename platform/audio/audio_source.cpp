// An audio source's clip and one-shots: started, paused, advanced and ended.
#include <platform/audio/audio_listener.h>
#include <platform/audio/audio_source.h>
#include <platform/audio/audio_system.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>

#include <algorithm>
#include <cmath>

namespace tp {

// Runs the play state of one main clip and a list of one-shots, whether or not an output can sound
// them. Game code changes the state through play, pause, stop and playOneShot, and advance moves
// the positions each frame and ends what has run out. Each voice remembers the settings last sent,
// so field changes are found by comparison. The system is looked up on use and may be absent, in
// which case voices have id 0 and only the model runs.
void AudioSource::describe(TypeDecl<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .method("Play", &AudioSource::playMessage)
        .method("Pause", &AudioSource::pauseMessage)
        .method("Stop", &AudioSource::stopMessage)
        .validate([](const AudioSource& s) -> std::string {
            // Written as a negated range so that NaN, which fails both comparisons, is refused as
            // well.
            if (!(s.volume >= 0 && s.volume <= 1))
                return "volume must be within [0, 1]";
            if (!(s.pitch >= 0))
                return "pitch must not be negative";
            return {};
        });
    d.state("playing", &AudioSource::isPlaying)
        .state("paused", &AudioSource::isPaused)
        .state("time", &AudioSource::time)
        .state("volume", &AudioSource::volume)
        .state("pitch", &AudioSource::pitch)
        .state("oneShots", &AudioSource::oneShotCount);
}

AudioSystem* AudioSource::system() const {
    Engine* engine = gameObject().engine();
    return engine ? engine->system<AudioSystem>() : nullptr;
}

VoiceSettings AudioSource::settingsFor(float volumeScale, bool loops) const {
    // The field is clamped here too, since code can set it without the validator. The scale comes
    // after the clamp, so a volume of 0.8 with a scale of 2 gives 1.6.
    const float level = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * volumeScale;
    return {level, std::max(pitch, 0.0f), loops};
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || !clip || state_ == State::Playing)
        return;
    AudioSystem* audio = system();
    // A resume needs the paused clip to still be the one in the field; if the field changed during
    // the pause, the new clip starts from 0 instead.
    if (state_ == State::Paused && main_.clip == clip.asset) {
        if (audio)
            audio->pauseVoice(main_.id, false);
    } else {
        // Ends any voice left from a clip changed during a pause and sets position_ to 0, which
        // startVoice reads below.
        endClip();
        main_.clip = clip.asset;
        main_.sent = settingsFor(1, loop);
        main_.id = audio ? audio->startVoice(*this, *clip.asset, main_.sent, position_) : 0;
    }
    // Set even when the voice id is 0, so an unheard clip still advances and ends on time.
    state_ = State::Playing;
    for (Voice& shot : oneShots_)
        if (shot.paused) {
            shot.paused = false;
            if (audio)
                audio->pauseVoice(shot.id, false);
        }
}

void AudioSource::pause() {
    AudioSystem* audio = system();
    if (state_ == State::Playing) {
        state_ = State::Paused;
        if (audio)
            audio->pauseVoice(main_.id, true);
    }
    for (Voice& shot : oneShots_)
        if (!shot.paused) {
            shot.paused = true;
            if (audio)
                audio->pauseVoice(shot.id, true);
        }
}

void AudioSource::endClip() {
    if (main_.id != 0)
        if (AudioSystem* audio = system())
            audio->stopVoice(main_.id);
    // Cleared only after the stop above has used the id; this also releases the hold on the clip.
    main_ = {};
    state_ = State::Stopped;
    position_ = 0;
}

void AudioSource::stop() {
    endClip();
    if (AudioSystem* audio = system())
        for (const Voice& shot : oneShots_)
            audio->stopVoice(shot.id);
    oneShots_.clear();
    scheduledEnd_.reset();
}

void AudioSource::setClip(AssetRef<SoundClip> newClip) {
    // Setting the same asset again leaves the current play and its position alone.
    if (newClip.asset != clip.asset)
        endClip();
    clip = std::move(newClip);
}

void AudioSource::playOneShot(const AssetRef<SoundClip>& oneShot, float volumeScale) {
    playOneShot(oneShot.asset, volumeScale);
}

void AudioSource::playOneShot(std::shared_ptr<const SoundClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot)
        return;
    Voice shot;
    shot.clip = std::move(oneShot);
    shot.volumeScale = std::max(volumeScale, 0.0f);
    shot.sent = settingsFor(shot.volumeScale, false);
    if (AudioSystem* audio = system())
        shot.id = audio->startVoice(*this, *shot.clip, shot.sent, 0);
    // Kept even with id 0, so the count and the end of the one-shot do not depend on the output.
    oneShots_.push_back(std::move(shot));
}

void AudioSource::setScheduledEndTime(double secondsFromNow) {
    if (secondsFromNow < 0) {
        scheduledEnd_.reset();
        return;
    }
    AudioSystem* audio = system();
    // Stored as an absolute time: at clock 12, a call with 3 stores 15, and the first advance at
    // 15 or later stops the source.
    scheduledEnd_ = (audio ? audio->clock() : 0.0) + secondsFromNow;
}

void AudioSource::syncSettings(Voice& voice, bool loops) {
    const VoiceSettings wanted = settingsFor(voice.volumeScale, loops);
    // Nothing is sent in frames where the fields have not changed.
    if (wanted == voice.sent)
        return;
    voice.sent = wanted;
    if (AudioSystem* audio = system())
        audio->updateVoice(voice.id, wanted);
}

void AudioSource::advance(double dt, double clock) {
    // Tested before the pause-all check because the clock runs on during a pause, so a scheduled
    // end still stops a paused source.
    if (scheduledEnd_ && clock >= *scheduledEnd_) {
        stop();
        return;
    }
    if (AudioListener::paused())
        return;
    // A frame of 0.02 seconds at pitch 1.5 moves each position by 0.03; one-shots use the same
    // step.
    const double step = dt * std::max(pitch, 0.0f);

    if (state_ != State::Stopped && main_.clip != clip.asset)
        endClip(); // the clip field was changed under a playing voice
    if (state_ == State::Playing) {
        syncSettings(main_, loop);
        position_ += step;
        // Not null here: play() refuses a null clip, and a field changed since then has already
        // ended the voice above.
        const double length = main_.clip->length;
        if (position_ >= length) {
            // The overshoot carries into the next pass: at length 2, a position of 2.5 becomes
            // 0.5. A clip of length 0 ends even when looping, as fmod by zero gives NaN.
            if (loop && length > 0)
                position_ = std::fmod(position_, length);
            else
                endClip();
        }
    }

    // No one-shot, nothing to end: the system is not looked up.
    if (oneShots_.empty())
        return;
    AudioSystem* audio = system();
    std::erase_if(oneShots_, [&](Voice& shot) {
        // A paused one-shot keeps its place and gets no settings; changes made meanwhile are sent
        // on the first frame after it resumes.
        if (shot.paused)
            return false;
        syncSettings(shot, false);
        shot.position += step;
        if (shot.position < shot.clip->length)
            return false;
        if (audio)
            audio->stopVoice(shot.id);
        return true;
    });
}

void AudioSource::onEnable() {
    if (AudioSystem* audio = system())
        audio->add(*this);
    if (playOnAwake)
        play();
}

void AudioSource::onDisable() {
    stop();
    if (AudioSystem* audio = system())
        audio->remove(*this);
}

void AudioSource::onDestroy() {
    stop();
}

} // namespace tp
