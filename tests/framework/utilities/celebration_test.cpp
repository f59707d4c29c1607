// The celebration's bursts: their timing and spots, busy effects and the wind-down.
#include "utilities_fixture.h"

#include <framework/utilities/celebration_particle_system.h>
#include <platform/maths/random.h>
#include <platform/particles/particle_system.h>
#include <platform/particles/particles.h>

#include <vector>

namespace framework::utilities_tests {
namespace {

// A celebration with three burst effects under it, all switched off, bursting every 0.25 s:
// at 1/64 s frames the timer passes 1 after 17 frames and the burst comes in the 18th.
class CelebrationTest : public UtilitiesTest {
protected:
    // A power of two, so the summed frame times stay exact and the tests can compare the timer
    // with EXPECT_EQ.
    static constexpr float kFrame = 1.0f / 64;
    // The timer gains (1/64) / 0.25 = 1/16 a frame. After 16 frames it is exactly 1, which is not
    // yet past 1, so the burst waits for the frame after the 17th.
    static constexpr int32_t kFramesToFirstBurst = 18;

    tp::GameObject* root = nullptr;
    CelebrationParticleSystem* celebration = nullptr;
    std::vector<tp::ParticleSystem*> bursts;

    CelebrationTest() {
        tp::registerParticles();
        tp::installParticles(engine);
        root = &engine.createObject("Celebration");
        for (int32_t i = 0; i < 3; ++i) {
            tp::GameObject& effect = engine.createObject("Burst" + std::to_string(i), root);
            // An active effect counts as busy, so they have to start switched off to be free for a
            // burst.
            effect.setActive(false);
            auto& system = effect.addComponent<tp::ParticleSystem>();
            system.looping = false;
            // Emission for 0.05 s and a lifetime of 0.05 s end a burst after about 0.1 s, some 7
            // frames, well inside the 18 frames between bursts.
            system.duration = 0.05f;
            system.startLifetime = tp::FloatRange(0.05f);
            system.emission.rateOverTime = 200;
            bursts.push_back(&system);
        }
        celebration = &root->addComponent<CelebrationParticleSystem>();
        celebration->maxWaitForNextParticle = 0.25f;
        // The same order as in `bursts`, which is why bursts[0] is the first free effect the tests
        // expect.
        for (auto* system : bursts)
            celebration->particleSystems.emplace_back(system);
    }

    int32_t activeBursts() const {
        int32_t n = 0;
        for (auto* system : bursts)
            n += system->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(CelebrationTest, BurstsAtARandomSpotAboutEveryIntervalAndSwitchesFinishedOnesOff) {
    // The same seed for the process generator and a local one gives both the same sequence, so the
    // local draws predict the burst's spot.
    tp::seedProcessRandom(5);
    tp::Random same(5);
    const float x = same.range(-1.0f, 1.0f);
    const float y = same.range(0.0f, 2.0f);

    frames(kFramesToFirstBurst - 1, kFrame);
    EXPECT_EQ(activeBursts(), 0);
    engine.runFrame(kFrame);
    ASSERT_TRUE(bursts[0]->gameObject().activeSelf());
    EXPECT_EQ(activeBursts(), 1);
    EXPECT_EQ(bursts[0]->gameObject().transform().localPosition(), tp::Vec3(x, y, 0))
        << "x drawn first, then y";
    EXPECT_TRUE(bursts[0]->isPlaying());
    EXPECT_EQ(celebration->timer(), 0.0f);

    // The short burst finishes well before the next one and is switched off for reuse.
    frames(kFramesToFirstBurst - 1, kFrame);
    EXPECT_EQ(activeBursts(), 0);
    engine.runFrame(kFrame);
    EXPECT_TRUE(bursts[0]->gameObject().activeSelf()) << "the first free effect again";
}

TEST_F(CelebrationTest, WithEveryEffectBusyAnAttemptIsSkippedAndTheTimerStillRestarts) {
    for (auto* system : bursts) {
        system->looping = true; // never stops on its own
        system->gameObject().setActive(true);
        // A spot no burst can choose, as x stays within 1 of zero and y within 0 to 2. An effect
        // that was moved would show it.
        system->gameObject().transform().setLocalPosition({9, 9, 9});
    }
    frames(kFramesToFirstBurst, kFrame);
    EXPECT_EQ(celebration->timer(), 0.0f);
    for (auto* system : bursts)
        EXPECT_EQ(system->gameObject().transform().localPosition(), tp::Vec3(9, 9, 9));
    engine.runFrame(kFrame);
    EXPECT_EQ(celebration->timer(), 1.0f / 16) << "the next attempt is a full interval later";
}

TEST_F(CelebrationTest, DisableStopsNewBurstsAndSwitchesOffOnceTheRunningOnesEnd) {
    // A looping burst cannot finish by itself, so the wind-down stays open until the test stops
    // it.
    bursts[0]->looping = true;
    frames(kFramesToFirstBurst, kFrame);
    ASSERT_EQ(activeBursts(), 1);
    celebration->Disable();
    // Three intervals, long enough for more bursts if they were still allowed while two effects
    // are free.
    frames(3 * kFramesToFirstBurst, kFrame);
    EXPECT_EQ(activeBursts(), 1) << "no new burst while winding down";
    EXPECT_TRUE(root->activeSelf()) << "a burst still runs";

    bursts[0]->stop();
    // The particles already out live 0.05 s more. 30 frames are about 0.47 s, ample for the effect
    // and then the root to switch off.
    frames(30, kFrame);
    EXPECT_FALSE(bursts[0]->gameObject().activeSelf());
    EXPECT_FALSE(root->activeSelf());

    root->setActive(true);
    EXPECT_TRUE(celebration->disabling()) << "reactivating does not undo the wind-down";
    frames(3 * kFramesToFirstBurst, kFrame);
    EXPECT_EQ(activeBursts(), 0);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(CelebrationTest, AnEmptyListSkipsTheFrame) {
    celebration->particleSystems.clear();
    // With no effects left the wind-down would have nothing to wait for, yet the root stays on,
    // because the empty list ends the frame before that step.
    celebration->Disable();
    frames(kFramesToFirstBurst, kFrame);
    EXPECT_EQ(celebration->timer(), 0.0f);
    EXPECT_TRUE(root->activeSelf());
}

} // namespace
} // namespace framework::utilities_tests
