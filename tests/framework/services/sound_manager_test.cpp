// The sound service: its stored switches, one-shots, fades, pitch and pooled sounds.
#include "services_fixture.h"

#include <framework/services/pooled_sound.h>
#include <framework/services/sound_manager.h>
#include <framework/utilities/object_pool.h>
#include <framework/utilities/particle_effects.h>

#include <tests/support/log_watch.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace framework::test {
namespace {

// Exercises the sound service on an engine whose audio goes to a silent output, so that playing,
// volume and pitch can be read from the sources. makeService() hooks the icon updaters up to two
// vectors and then creates the service, which reads its stored switches as it is created. Tests
// call the service, let frames pass for fades, tweens and scheduled stops, and then look at
// sources, preferences and recorded icon changes. The switches, the updaters and the registered
// instance are static, so tests that create services in a loop destroy one before making the next.
class SoundTest : public ServicesTest {
protected:
    // The updaters capture this fixture and push into its vectors. They are static and would
    // otherwise still point here after the vectors are gone.
    ~SoundTest() override { SoundManager::setIconUpdaters({}); }

    // The service with menuBG, gameplayBG and three perfects, each on an object of its own.
    SoundManager& makeService() {
        // Installed before the component is added, because its creation already reports the sound
        // switch once; the music updater is first called by a toggle.
        SoundManager::setIconUpdaters({[this](bool on) { soundIcons.push_back(on); },
                                       [this](bool on) { musicIcons.push_back(on); }});
        tp::GameObject& object = engine->createObject("SoundManager");
        auto& service = object.addComponent<SoundManager>();
        // Separate objects let a test destroy one source while the service lives on.
        service.menuBG = &addSource(engine->createObject("menuBG", &object));
        service.gameplayBG = &addSource(engine->createObject("gameplayBG", &object));
        service.button = &addSource(engine->createObject("button", &object));
        for (const char* name : {"perfect0", "perfect1", "perfect2"})
            service.perfects.emplace_back(&addSource(engine->createObject(name, &object)));
        return service;
    }

    std::vector<bool> soundIcons;
    std::vector<bool> musicIcons;
};

TEST_F(SoundTest, TheStoredSwitchIsInvertedAndReadAtEveryCreation) {
    struct Case {
        const char* what;
        std::optional<int32_t> stored; // nullopt: absent
        bool on;
    };
    // The stored number says "off": 0 or no entry leaves sound on, and any other value, such as 2,
    // switches it off.
    const Case cases[] = {
        {"absent", std::nullopt, true},
        {"0", 0, true},
        {"1", 1, false},
        {"2", 2, false},
    };
    for (const Case& c : cases) {
        if (c.stored)
            prefs.setInt("isSound", *c.stored);
        else
            prefs.deleteKey("isSound");
        // A stored 1 would mean music off, and the static is set to false as well; creation has to
        // override both.
        prefs.setInt("isMusic", 1);
        SoundManager::isMusic = false;
        // The vector lives through the whole loop, so the icon call of the case before is dropped
        // here.
        soundIcons.clear();
        SoundManager& service = makeService();
        EXPECT_EQ(SoundManager::isSound, c.on) << c.what;
        EXPECT_EQ(soundIcons, std::vector<bool>{c.on}) << c.what;
        EXPECT_TRUE(SoundManager::isMusic) << "forced on whatever is stored";
        engine->destroy(&service.gameObject());
    }
}

TEST_F(SoundTest, TheFirstServiceStaysRegistered) {
    SoundManager& first = makeService();
    SoundManager& second = makeService();
    EXPECT_EQ(SoundManager::Instance.get(), &first);
    // No frame runs before the next check, so the registration lapses at once. The second service
    // is still alive but does not move up into the empty place.
    engine->destroy(&first.gameObject());
    EXPECT_FALSE(SoundManager::Instance) << "a destroyed one counts as none";
    (void)second;
}

// Three toggles after creation give the four icon calls: true at creation, then false, true,
// false. Switching sound off stops the gameplay music, and switching it on again starts the menu
// music instead.
TEST_F(SoundTest, ToggleSoundStoresTheInvertedSwitchAndStopsTheMusic) {
    SoundManager& service = makeService();
    service.gameplayBG->play();
    std::vector<bool> answers;
    const tp::BoolCallback answer = [&](bool on) { answers.push_back(on); };

    service.ToggleSound(answer);
    EXPECT_FALSE(SoundManager::isSound);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(prefs.getInt("isSound", -1), 1);
    EXPECT_FALSE(service.gameplayBG->isPlaying());
    EXPECT_FALSE(service.menuBG->isPlaying()) << "menu music plays only with sound on";

    service.ToggleSound(answer);
    EXPECT_TRUE(SoundManager::isSound);
    EXPECT_EQ(prefs.getInt("isSound", -1), 0);
    EXPECT_TRUE(service.menuBG->isPlaying());

    service.ToggleSound(nullptr); // a missing callback is skipped
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(soundIcons, (std::vector<bool>{true, false, true, false}));
}

// Creation forces music on, so the first toggle switches it off and stores 1. The icon list holds
// just the two toggles, with no entry from creation.
TEST_F(SoundTest, ToggleMusicWritesItsKeyAndReplaysTheMenuMusicWhenOn) {
    SoundManager& service = makeService();
    service.menuBG->play();
    std::vector<bool> answers;

    service.ToggleMusic([&](bool on) { answers.push_back(on); });
    EXPECT_FALSE(service.menuBG->isPlaying());
    EXPECT_EQ(prefs.getInt("isMusic", -1), 1);

    service.ToggleMusic([&](bool on) { answers.push_back(on); });
    EXPECT_TRUE(service.menuBG->isPlaying());
    EXPECT_EQ(prefs.getInt("isMusic", -1), 0);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(musicIcons, (std::vector<bool>{false, true}));
}

TEST_F(SoundTest, PlaySoundSetsPitchAndVolumeAndPlaysOnlyWithSoundOn) {
    SoundManager& service = makeService();
    tp::AudioSource& button = *service.button;

    SoundManager::isSound = false;
    // The last two arguments are volume and pitch. With sound off the call leaves before it
    // touches the source, so the volume is still 1.
    service.PlaySound(&button, 0, 0, 0.5f, 2);
    EXPECT_FALSE(button.isPlaying());
    EXPECT_EQ(button.volume, 1);

    SoundManager::isSound = true;
    service.PlaySound(&button, 0, 0, 0.5f, 2);
    EXPECT_TRUE(button.isPlaying());
    EXPECT_EQ(button.volume, 0.5f);
    EXPECT_EQ(button.pitch, 2);
    // A missing source is skipped.
    service.PlaySound(nullptr, 0, 0, 1, 1);

    button.stop();
    // Start and end positions in seconds: from 1 to 1.25 leaves a quarter second to play. The clip
    // lasts ten seconds, so the stop seen after half a second comes from the schedule and not from
    // the clip running out.
    service.PlaySound(&button, 1, 1.25f, 1, 1);
    EXPECT_TRUE(button.hasScheduledEnd());
    run(0.5);
    EXPECT_FALSE(button.isPlaying()) << "stopped a quarter second later";
}

// Fades from volume 1 over one second, after frames of `frame` seconds.
struct FadeCase {
    float frame;
    std::vector<float> volumes; // after the call, then after each frame
    // Frames in the one-second fade: 4 of 0.25 s, or 16 of 1/16 s.
    int32_t framesToStop;
};

TEST_F(SoundTest, StopBGFadesFasterThanLinearStopsAndLeavesTheVolume) {
    // Each step multiplies the current volume by 1 - t, where t is the share of the fade that has
    // passed. The call itself makes the step for t = 0 and leaves 1. Frames of 0.25 s then use t =
    // 0.25, 0.5 and 0.75: 1 * 0.75 = 0.75, * 0.5 = 0.375, * 0.25 = 0.09375. At t = 1 the source
    // stops without a further multiplication.
    const FadeCase cases[] = {
        {0.25f, {1, 0.75f, 0.375f, 0.09375f}, 4},
        {1.0f / 16, {1, 1 - 1.0f / 16, (1 - 1.0f / 16) * (1 - 2.0f / 16)}, 16},
    };
    for (const FadeCase& c : cases) {
        SoundManager& service = makeService();
        tp::AudioSource& music = *service.gameplayBG;
        music.play();
        engine->runFrame(c.frame); // the first step adds the last frame's time

        service.StopBG(&music, 1);
        for (size_t i = 0; i < c.volumes.size(); ++i) {
            if (i > 0)
                engine->runFrame(c.frame);
            EXPECT_FLOAT_EQ(music.volume, c.volumes[i]) << c.frame << " s frames, step " << i;
        }
        // The loop above ran one frame fewer than there are volumes, so this brings the total to
        // framesToStop - 1: 3 + 0 for the first case, 2 + 13 for the second.
        for (int32_t i = static_cast<int32_t>(c.volumes.size()); i < c.framesToStop; ++i)
            engine->runFrame(c.frame);
        EXPECT_TRUE(music.isPlaying()) << "one frame before a second has passed";
        engine->runFrame(c.frame);
        EXPECT_FALSE(music.isPlaying()) << c.frame;
        EXPECT_GT(music.volume, 0) << "the fade stops short of 0 and is not undone";
        EXPECT_LT(music.volume, 0.1f);
        engine->destroy(&service.gameObject());
    }
}

TEST_F(SoundTest, AfterHalfTheFadeTheVolumeIsFarBelowHalf) {
    SoundManager& service = makeService();
    tp::AudioSource& music = *service.gameplayBG;
    music.play();
    engine->runFrame(1.0f / 64);
    service.StopBG(&music, 1);
    run(0.5);
    EXPECT_LT(music.volume, 0.001f);
    EXPECT_TRUE(music.isPlaying());
    run(0.5);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundTest, StopBGWithoutAFadeStopsAtOnce) {
    // NaN is false in every ordered comparison, so a plain test for seconds <= 0 would let it
    // through into a fade. It has to stop the source at once, like 0 and -1.
    for (float seconds : {-1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SoundManager& service = makeService();
        tp::AudioSource& music = *service.gameplayBG;
        music.play();
        music.volume = 0.8f;
        service.StopBG(&music, seconds);
        EXPECT_FALSE(music.isPlaying()) << seconds;
        // No fade step ran, so the volume set by the test is untouched.
        EXPECT_EQ(music.volume, 0.8f);
        service.StopBG(nullptr, seconds);
        engine->destroy(&service.gameObject());
    }
}

TEST_F(SoundTest, AFadeEndsQuietlyWhenItsSourceIsDestroyed) {
    SoundManager& service = makeService();
    tp::AudioSource& music = *service.gameplayBG;
    music.play();
    service.StopBG(&music, 1);
    engine->destroy(&music.gameObject());
    // A quarter second is well short of the fade's one second, so the sequence must have ended
    // because its source was gone, not because its time was up.
    run(0.25);
    EXPECT_EQ(engine->sequences().runningCount(), 0u);
}

TEST_F(SoundTest, PerfectSoundsStepAndStayOnTheLast) {
    SoundManager& service = makeService();
    const int32_t expected[] = {0, 1, 2, 2, 2};
    for (int32_t played : expected) {
        // The ten-second clips would still be playing from earlier rounds; stopping them leaves
        // just the source started by this call.
        for (auto& source : service.perfects)
            source->stop();
        service.PlayPerfectSound();
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(service.perfects[static_cast<size_t>(i)]->isPlaying(), i == played)
                << "perfect" << i;
    }
    service.ResetSequence();
    EXPECT_EQ(service.index, 0);

    service.perfects.clear();
    service.PlayPerfectSound();
    EXPECT_EQ(service.index, 0) << "no perfects: nothing happens";
}

TEST_F(SoundTest, ChangePitchTweensThePitch) {
    SoundManager& service = makeService();
    // The source is not playing; the tween changes the pitch all the same. Halfway the test asks
    // for a value between 1 and 2, without fixing the curve, and at 0.5 s for exactly the target.
    service.ChangePitch(service.menuBG.get(), 2, 0.5f);
    run(0.25);
    EXPECT_GT(service.menuBG->pitch, 1);
    EXPECT_LT(service.menuBG->pitch, 2);
    run(0.25);
    EXPECT_EQ(service.menuBG->pitch, 2);
}

TEST_F(SoundTest, PooledSoundsPlayAndReturnToThePoolWhenSilent) {
    tp::GameObject& prefab = templates.add("Pop", "Pop");
    prefab.setActive(false);
    auto& clip = prefab.addComponent<tp::AudioSource>();
    clip.playOnAwake = false;
    clip.clip = silentClip("pop", 0.25);
    // Copies made from the template have to play their own source, which is checked on the copy
    // further down.
    prefab.addComponent<Sound>().source = &clip;

    SoundManager& service = makeService();
    tp::GameObject& poolObject = engine->createObject("Pool");
    auto& pool = poolObject.addComponent<ObjectPool>();
    service.pool = &pool;
    tp::GameObject& where = engine->createObject("Where");
    where.transform().setPosition({1, 2, 3});

    // With sound off the call returns before it reaches the pool, so no copy is made.
    SoundManager::isSound = false;
    service.PoolAndPlay({"Pop"}, &where.transform());
    EXPECT_TRUE(pool.list.empty()) << "sound off: nothing pooled";

    SoundManager::isSound = true;
    service.PoolAndPlay({"Pop"}, &where.transform());
    ASSERT_EQ(pool.list.size(), 1u);
    // Kept to show that the later call brings this same copy back.
    tp::GameObject& pop = *pool.list[0];
    EXPECT_TRUE(pop.activeSelf());
    EXPECT_EQ(pop.transform().position(), (tp::Vec3{1, 2, 3}));
    EXPECT_TRUE(pop.getComponent<tp::AudioSource>()->isPlaying());

    // Twice the clip's 0.25 s, so the copy has fallen silent and switched itself off. Being
    // inactive is what makes it free for the next call.
    run(0.5);
    EXPECT_FALSE(pop.activeSelf()) << "silent: switched off";
    // Without a transform the sound still plays, and the list stays at one entry.
    service.PoolAndPlay({"Pop"}, nullptr);
    EXPECT_EQ(pool.list.size(), 1u) << "the same copy is used again";
    EXPECT_TRUE(pop.activeSelf());

    // Sound is on here, so the call gets as far as looking for the pool. It logs one error that
    // names the object and returns.
    service.pool = nullptr;
    tp::test_support::CapturedLog logged;
    service.PoolAndPlay({"Pop"}, nullptr);
    EXPECT_EQ(logged.errors(), std::vector<std::string>{"SoundManager on /SoundManager: no pool to "
                                                        "take a sound from"});
}

} // namespace
} // namespace framework::test
