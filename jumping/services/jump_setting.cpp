// Reads "sound_on" and "music_on" (created on) and sets the volumes they say.
#include <jumping/services/jump_setting.h>
#include <platform/audio/audio_listener.h>
#include <platform/audio/audio_source.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/prefs/preference_store.h>

#include <string>

namespace jumping {

namespace {

// Turns two stored integers into volumes when the component starts. A missing key is first written
// as 1, so it reads as on, and only the exact value 1 counts as on. The sound switch sets the
// listener's volume, the music switch that of the music object's own source.
bool readSwitch(tp::PreferenceStore& prefs, const std::string& key) {
    if (!prefs.hasKey(key))
        prefs.setInt(key, 1);
    return prefs.getInt(key, 1) == 1;
}

} // namespace

void jumpSetting::describe(tp::TypeDecl<jumpSetting>& d) {
    d.field("backgroundAudioSourceMgr", &jumpSetting::backgroundAudioSourceMgr)
        .field("soundSwitch", &jumpSetting::soundSwitch)
        .field("musicSwitch", &jumpSetting::musicSwitch);
}

void jumpSetting::start() {
    auto& prefs = engine().prefs();
    soundSwitch = readSwitch(prefs, "sound_on");
    tp::AudioListener::setVolume(soundSwitch ? 1.0f : 0.0f);
    musicSwitch = readSwitch(prefs, "music_on");
    tp::GameObject* music = backgroundAudioSourceMgr.get();
    // An empty handle, or an object without an audio source, leaves the volume alone; musicSwitch
    // is still set.
    if (auto* source = music ? music->getComponent<tp::AudioSource>() : nullptr)
        source->volume = musicSwitch ? 1.0f : 0.0f;
}

} // namespace jumping
