// Registering the audio components and the sound asset kind, and installing the audio system.
#include <platform/audio/audio.h>
#include <platform/audio/audio_listener.h>
#include <platform/audio/audio_source.h>
#include <platform/audio/audio_system.h>
#include <platform/audio/sound_clip.h>
#include <platform/content/asset_kinds.h>
#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/core/process_statics.h>

namespace tp {

// Makes the audio components and the sound asset kind known to content, and gives an engine its
// audio system. Registration is process-wide while installation is per engine, so the two are
// separate calls.
void registerAudio() {
    ComponentRegistry::instance().add<AudioSource>("AudioSource");
    ComponentRegistry::instance().add<AudioListener>("AudioListener");
    registerAssetKind(
        SoundClip::kAssetKind,
        {"sounds", ".wav", [](const std::filesystem::path& file, const std::string& shownName) {
             return std::make_shared<const SoundClip>(readWavHeader(file, shownName));
         }});
    // A function-local static is initialized once, so repeated calls add the reset hook a single
    // time.
    static const bool resetRegistered = [] {
        ProcessStatics::onReset(&AudioListener::resetGlobals);
        return true;
    }();
    (void)resetRegistered;
}

void installAudio(Engine& engine, std::unique_ptr<AudioOutput> output) {
    // An engine that already has an AudioSystem keeps it, and the output passed in is dropped.
    if (!engine.system<AudioSystem>())
        engine.addSystem<AudioSystem>(engine, std::move(output));
}

} // namespace tp
