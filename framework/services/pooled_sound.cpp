// The pooled sound plays through the sound service and switches itself off once silent.
#include <framework/services/pooled_sound.h>
#include <framework/services/sound_manager.h>
#include <platform/audio/audio_source.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>

namespace framework {

void Sound::describe(tp::TypeDecl<Sound>& d) {
    d.field("source", &Sound::source);
}

void Sound::onEnable() {
    SoundManager* sounds = SoundManager::Instance.get();
    if (!sounds) {
        tp::logError(tp::describeOwner(this) + ": no SoundManager to play through");
        return;
    }
    sounds->PlaySound(source, 0, 0, 1, 1);
}

void Sound::update() {
    if (!source || !source->isPlaying())
        gameObject().setActive(false);
}

} // namespace framework
