// The silent output: voices kept as a record of what would be heard.
#include <platform/audio/audio_output.h>

namespace tp {

// Keeps voices in a map by id and has no notion of time: a voice stays until stopVoice removes it,
// and calls for an unknown id do nothing.
VoiceId NullAudioOutput::startVoice(const SoundClip& clip, const VoiceSettings& settings,
                                    double startSeconds) {
    const VoiceId id = next_++;
    // After 4294967295 the counter wraps to 0, which means no voice, so numbering goes on from 1.
    if (next_ == 0)
        next_ = 1;
    voices_[id] = Voice{clip.name, settings, startSeconds, false};
    ++started_;
    return id;
}

void NullAudioOutput::updateVoice(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.settings = settings;
}

void NullAudioOutput::pauseVoice(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.paused = paused;
}

void NullAudioOutput::stopVoice(VoiceId voice) {
    voices_.erase(voice);
}

const NullAudioOutput::Voice* NullAudioOutput::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

} // namespace tp
