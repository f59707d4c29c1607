// An engine with audio, tweens and particles, and object templates made in code.
#pragma once

#include <framework/services/framework_services.h>
#include <framework/utilities/utilities.h>
#include <platform/audio/audio.h>
#include <platform/audio/audio_listener.h>
#include <platform/audio/audio_output.h>
#include <platform/audio/audio_source.h>
#include <platform/audio/audio_system.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/process_statics.h>
#include <platform/particles/particles.h>
#include <platform/prefs/preference_store.h>
#include <platform/tween/tween_system.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace framework::test {

// Templates handed to the engine by name; no scenes.
class CodeTemplates final : public tp::SceneSource {
public:
    // A detached template object named objectName, found as templateName.
    tp::GameObject& add(const std::string& templateName, const std::string& objectName) {
        auto& slot = templates_[templateName];
        slot = std::make_unique<tp::GameObject>(objectName);
        return *slot;
    }
    const std::vector<tp::SceneEntry>& buildList() const override { return list_; }
    std::vector<std::unique_ptr<tp::GameObject>> buildScene(int32_t) override { return {}; }
    const tp::GameObject* findTemplate(std::string_view name) override {
        auto it = templates_.find(std::string(name));
        return it == templates_.end() ? nullptr : it->second.get();
    }

private:
    std::vector<tp::SceneEntry> list_;
    std::map<std::string, std::unique_ptr<tp::GameObject>> templates_;
};

inline tp::AssetRef<tp::SoundClip> clipOf(const std::string& name, double seconds) {
    auto clip = std::make_shared<tp::SoundClip>();
    clip->name = name;
    clip->sampleRate = 22050;
    clip->channels = 1;
    clip->bitsPerSample = 16;
    clip->frames = std::llround(seconds * 22050);
    clip->length = seconds;
    return {name, clip};
}

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        tp::registerAudio();
        tp::registerParticles();
        registerFrameworkUtilities();
        registerFrameworkServices();
        tp::ProcessStatics::resetAll();
        tp::installAudio(*engine);
        tp::installParticles(*engine);
        engine->addSystem<tp::TweenSystem>();
    }
    ~ServicesTest() override {
        engine.reset();
        tp::ProcessStatics::resetAll();
    }

    // Frames of `frame` seconds until about `seconds` have passed.
    void run(double seconds, float frame = 1.0f / 64) {
        const auto frames = static_cast<int32_t>(std::lround(seconds / frame));
        for (int32_t i = 0; i < frames; ++i)
            engine->runFrame(frame);
    }

    // An inactive-by-default source (it plays only when told) holding a clip of `seconds`.
    tp::AudioSource& addSource(tp::GameObject& object, double seconds = 10) {
        auto& source = object.addComponent<tp::AudioSource>();
        source.playOnAwake = false;
        source.clip = clipOf(object.name() + "-clip", seconds);
        return source;
    }

    tp::NullAudioOutput& output() {
        return static_cast<tp::NullAudioOutput&>(engine->system<tp::AudioSystem>()->output());
    }

    CodeTemplates templates;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::Engine> engine = std::make_unique<tp::Engine>(prefs, &templates);
};

} // namespace framework::test
