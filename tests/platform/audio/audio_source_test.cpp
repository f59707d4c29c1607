// Audio sources under test: play, pause and stop, one-shots, pitch, the listener and deactivation.
#include <platform/audio/audio.h>
#include <platform/audio/audio_listener.h>
#include <platform/audio/audio_output.h>
#include <platform/audio/audio_source.h>
#include <platform/audio/audio_system.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/support/silent_clip.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tp {
namespace {

// Runs audio sources inside a real engine, stepped by hand, and checks each result from two sides:
// what the source reports about itself and which voices the null output holds. The fixture
// registers the audio types and installs the audio system, and the tests then make sources, change
// their fields or call them, run frames and compare. Calls such as play, pause and stop show at
// once, while plain field writes reach the voices only through a frame.
constexpr float kFrame = 1.0f / 60;

using test_support::silentClip;

class AudioTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the engine already exists when the audio
    // system is installed in it.
    AudioTest() {
        registerAudio();
        installAudio(engine);
    }
    // The listener's volume and pause are static, so a value left by one test would carry into the
    // next. The reset runs while the engine still lives, as members are destroyed after this body.
    ~AudioTest() override { AudioListener::resetGlobals(); }

    // A source holding a clip of `seconds`, not yet playing.
    AudioSource& makeSource(double seconds = 2, const std::string& name = "Source") {
        GameObject& object = engine.createObject(name);
        auto& source = object.addComponent<AudioSource>();
        source.clip = silentClip("music", seconds);
        return source;
    }
    // Rounds to whole frames instead of truncating. As a float, kFrame is slightly above 1/60, so
    // 0.5 / kFrame comes to just under 30 and a plain cast would run 29 frames.
    void run(double seconds) {
        const auto frames = static_cast<int32_t>(std::lround(seconds / kFrame));
        for (int32_t i = 0; i < frames; ++i)
            engine.runFrame(kFrame);
    }
    // The cast is unchecked, so it holds only while installAudio gives this engine a null output.
    NullAudioOutput& output() {
        return static_cast<NullAudioOutput&>(engine.system<AudioSystem>()->output());
    }

    // Declared before the engine, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    PreferenceStore prefs = PreferenceStore::inMemory();
    Engine engine{prefs, nullptr};
};

TEST_F(AudioTest, PlayResumesAfterPauseAndStopRewinds) {
    AudioSource& source = makeSource();
    source.play();
    ASSERT_EQ(output().voices().size(), 1u);
    // The id is kept so that the checks below can tell a paused and resumed voice from a newly
    // started one.
    const VoiceId voice = output().voices().begin()->first;
    run(0.5);
    EXPECT_NEAR(source.time(), 0.5, 1e-4);

    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(output().voice(voice)->paused);
    run(0.5);
    EXPECT_NEAR(source.time(), 0.5, 1e-4) << "paused: the position holds";

    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(output().voice(voice)->paused) << "resumed on the same voice";
    EXPECT_EQ(output().startedCount(), 1);
    run(0.25);
    EXPECT_NEAR(source.time(), 0.75, 1e-4);

    source.play(); // already playing: goes on
    EXPECT_NEAR(source.time(), 0.75, 1e-4);

    // Unlike pause, stop drops the voice, so the next play starts a second one from position 0.
    source.stop();
    EXPECT_EQ(source.time(), 0);
    EXPECT_TRUE(output().voices().empty());
    source.play();
    EXPECT_EQ(output().startedCount(), 2);
    EXPECT_EQ(output().voices().begin()->second.startSeconds, 0);
}

// `seconds` is how long the engine runs and `time` the position expected afterwards. `frame`
// stands last with a default, so only the long-frame rows need to give it.
struct PositionCase {
    std::string name;
    double length;
    float pitch;
    bool loop;
    float timeScale;
    double seconds;
    bool playing;
    double time;
    float frame = kFrame;
};

TEST_F(AudioTest, PositionFollowsUnscaledTimeTimesPitchAndWrapsWhenLooping) {
    // The expected position is seconds times pitch, wrapped by the length when looping: 2.5 s at
    // pitch 2 covers 5 s of a 2 s clip, and two wraps leave 1.0. In the overshoot row, frames of
    // 0.75 s reach 2.25 on the third, so the wrap must keep 0.25 for the fourth to end at 1.0; a
    // wrap to plain 0 would give 0.75.
    const std::vector<PositionCase> cases = {
        {"midway", 2, 1, false, 1, 1.5, true, 1.5},
        {"double pitch", 2, 2, false, 1, 0.5, true, 1.0},
        {"half pitch", 2, 0.5f, false, 1, 1.0, true, 0.5},
        {"ends and rewinds", 2, 1, false, 1, 2.5, false, 0},
        {"loops", 2, 1, true, 1, 2.5, true, 0.5},
        {"loops twice at double pitch", 2, 2, true, 1, 2.5, true, 1.0},
        {"pitch 0 holds", 2, 0, true, 1, 1, true, 0},
        {"time scale 0 does not freeze sound", 2, 1, false, 0, 1, true, 1},
        {"wraps the overshoot of a long frame", 2, 1, true, 1, 3, true, 1.0, 0.75f},
        {"ends within a long frame", 2, 1, false, 1, 2.25, false, 0, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = makeSource(c.length);
        source.pitch = c.pitch;
        source.loop = c.loop;
        engine.setTimeScale(c.timeScale);
        source.play();
        // run() steps by kFrame, so rows with their own frame length need this loop.
        for (int32_t i = 0; i < static_cast<int32_t>(std::lround(c.seconds / c.frame)); ++i)
            engine.runFrame(c.frame);
        EXPECT_EQ(source.isPlaying(), c.playing);
        EXPECT_NEAR(source.time(), c.time, 1e-3);
        EXPECT_EQ(output().voices().size(), c.playing ? 1u : 0u);
        if (c.playing) {
            EXPECT_EQ(output().voices().begin()->second.settings.pitch, c.pitch);
        }
        // The rows share one engine. The time scale is put back, and a frame follows the destroy
        // so that the old source's voice is gone before the next row counts voices.
        engine.setTimeScale(1);
        engine.destroy(&source.gameObject());
        engine.runFrame(kFrame);
    }
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheClip) {
    AudioSource& source = makeSource();
    source.volume = 0.5f;
    const AssetRef<SoundClip> coin = silentClip("coin", 0.3);
    source.playOneShot(coin, 0.5f);
    run(0.1);
    source.playOneShot(coin);
    source.play();
    EXPECT_EQ(source.oneShotCount(), 2);
    EXPECT_EQ(output().voices().size(), 3u);

    std::vector<float> volumes;
    for (const auto& [id, voice] : output().voices())
        if (voice.clip == "coin")
            volumes.push_back(voice.settings.volume);
    // A one-shot's volume is the source's times its own: 0.5 * 0.5 = 0.25, then 0.5 * 1 = 0.5. The
    // comparison is ordered, so it also relies on voices() listing the earlier voice first.
    EXPECT_EQ(volumes, (std::vector<float>{0.25f, 0.5f}));

    run(0.25); // the first has played its 0.3 s
    EXPECT_EQ(source.oneShotCount(), 1);
    // The second coin started 0.1 s after the first, so it stood at 0.25 s above and passes its
    // 0.3 s here.
    run(0.1);
    EXPECT_EQ(source.oneShotCount(), 0);
    EXPECT_TRUE(source.isPlaying()) << "the clip goes on";
    EXPECT_EQ(output().voices().size(), 1u);
}

TEST_F(AudioTest, StopEndsOneShotsAndFieldChangesReachTheVoices) {
    AudioSource& source = makeSource();
    source.playOneShot(silentClip("hit", 1), 0.8f);
    source.play();
    source.mute = true;
    // Mute and volume are plain fields, so a frame must run before the voices show them.
    engine.runFrame(kFrame);
    for (const auto& [id, voice] : output().voices())
        EXPECT_EQ(voice.settings.volume, 0) << voice.clip;
    source.mute = false;
    source.volume = 0.5f;
    engine.runFrame(kFrame);
    for (const auto& [id, voice] : output().voices())
        EXPECT_FLOAT_EQ(voice.settings.volume, voice.clip == "hit" ? 0.4f : 0.5f) << voice.clip;

    source.stop();
    EXPECT_EQ(source.oneShotCount(), 0);
    EXPECT_TRUE(output().voices().empty());
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndReachesTheOutput) {
    struct Case {
        float set;
        float volume;
    };
    // Values outside 0 to 1 are pulled to the nearer end, so 2 gives 1 and -1 gives 0. The
    // listener reports the clamped value at once, the output after a frame.
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {0.25f, 0.25f}, {2, 1}, {-1, 0}}) {
        SCOPED_TRACE(c.set);
        AudioListener::setVolume(c.set);
        EXPECT_EQ(AudioListener::volume(), c.volume);
        engine.runFrame(kFrame);
        EXPECT_EQ(output().masterVolume(), c.volume);
    }
}

TEST_F(AudioTest, PauseAllHoldsEverySourceUntilLifted) {
    AudioSource& source = makeSource();
    source.play();
    source.playOneShot(silentClip("coin", 0.2));
    run(0.1);
    AudioListener::setPaused(true);
    // One second is five times the coin's length, so a one-shot that kept running under the pause
    // would be gone by the checks below. The source still counts as playing, unlike after its own
    // pause().
    run(1);
    EXPECT_TRUE(output().allPaused());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1, 1e-4);
    EXPECT_EQ(source.oneShotCount(), 1);

    AudioListener::setPaused(false);
    run(0.2);
    EXPECT_FALSE(output().allPaused());
    EXPECT_NEAR(source.time(), 0.3, 1e-4);
    EXPECT_EQ(source.oneShotCount(), 0);
}

TEST_F(AudioTest, ScheduledEndStopsTheSourceOnTheAudioClock) {
    AudioSource& source = makeSource(10);
    source.play();
    // The 10 s clip cannot end by itself in this test, so the stop between 0.4 s and 0.6 s can
    // only come from the schedule.
    source.setScheduledEndTime(0.5);
    run(0.4);
    EXPECT_TRUE(source.isPlaying());
    run(0.2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    EXPECT_FALSE(source.hasScheduledEnd());

    source.play();
    source.setScheduledEndTime(0.2);
    source.setScheduledEndTime(-1); // cancelled
    // Without the cancel, an end at 0.2 would be reached within this run.
    run(0.5);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeSourcePlaysOnActivationAndStopsOnDeactivation) {
    for (const bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake ? "playOnAwake" : "no playOnAwake");
        GameObject& object = engine.createObject("Music");
        // The object is inactive while the component is added and filled in, so activation finds
        // the clip and playOnAwake already set.
        object.setActive(false);
        auto& source = object.addComponent<AudioSource>();
        source.clip = silentClip("music", 4);
        source.playOnAwake = playOnAwake;
        source.loop = true;
        object.setActive(true);
        EXPECT_EQ(source.isPlaying(), playOnAwake);
        run(0.5);
        object.setActive(false);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(source.time(), 0);
        EXPECT_TRUE(output().voices().empty());
        source.play();
        EXPECT_FALSE(source.isPlaying()) << "an inactive source does not play";
        engine.destroy(&object);
    }
}

TEST_F(AudioTest, DestroyingTheObjectEndsItsVoices) {
    AudioSource& source = makeSource();
    source.play();
    source.playOneShot(silentClip("coin", 1));
    ASSERT_EQ(output().voices().size(), 2u);
    engine.destroy(&source.gameObject());
    engine.runFrame(kFrame);
    EXPECT_TRUE(output().voices().empty());
    EXPECT_EQ(engine.system<AudioSystem>()->voiceCount(), 0);
}

TEST_F(AudioTest, ChangingTheClipStopsTheOldOne) {
    AudioSource& source = makeSource();
    source.play();
    run(0.5);
    // setClip takes effect at once: the checks follow with no frame between.
    source.setClip(silentClip("other", 3));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    source.play();
    EXPECT_EQ(output().voices().begin()->second.clip, "other");

    source.clip = silentClip("third", 3); // a plain field write: noticed on the next frame
    engine.runFrame(kFrame);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(output().voices().empty());
}

} // namespace
} // namespace tp
