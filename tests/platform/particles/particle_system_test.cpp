// Particle systems under test: cycles, bursts, stop and play, colour, scale, space and determinism.
#include "particle_fixture.h"

#include <platform/core/component_registry.h>
#include <platform/maths/random.h>
#include <platform/maths/rotation.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tp::particle_tests {
namespace {

// --- playing and stopping

struct LifecycleCase {
    std::string name;
    bool looping;
    float rate;
    std::vector<ParticleBurst> bursts;
    FloatRange lifetime;
    // The stop must fall between this and stoppedBy; in the gap either state is accepted. With a
    // duration of 1 s and a life of 0.5 s the end is due near 1.5 s, so 1.45 and 1.55 leave about
    // three frames on each side.
    double notStoppedBefore; // seconds after play
    double stoppedBy;        // infinity: never
};

// Checks the state after each frame of about 4 s, so a system that stops too early, stops too late
// or starts again is caught at the frame where it happens.
TEST_F(ParticleTest, StoppedOnlyAfterTheDurationAndTheLastParticlesLife) {
    // As both bounds, infinity makes "t < notStoppedBefore" true on each frame and "t >=
    // stoppedBy" false, so the looping case has to be playing for the whole run.
    const double never = std::numeric_limits<double>::infinity();
    const std::vector<LifecycleCase> cases = {
        {"rate, constant life", false, 20, {}, FloatRange(0.5f), 1.45, 1.55},
        // The last particle lives at least 0.2 s and at most 0.6 s.
        {"rate, random life", false, 50, {}, FloatRange(0.2f, 0.6f), 1.15, 1.65},
        // Its particles are gone long before the cycle ends: the cycle decides.
        {"early burst only", false, 0, {{0.2f, 5}}, FloatRange(0.3f), 0.95, 1.05},
        {"looping", true, 20, {{0.5f, 3}}, FloatRange(0.5f), never, never},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = makeSystem([&](ParticleSystem& s) {
            s.duration = 1;
            s.looping = c.looping;
            s.emission.rateOverTime = c.rate;
            s.emission.bursts = c.bursts;
            s.startLifetime = c.lifetime;
        });
        // makeSystem activates the object after the setup has run, so the system is already
        // playing here, before the first frame.
        ASSERT_TRUE(system.isPlaying());
        double t = 0;
        bool sawParticles = false;
        while (t < 4) {
            engine.runFrame(kFrame);
            t += kFrame;
            // Remembered over the run because the count is back at 0 by the end of the cases that
            // stop. Without it, a looping or burst-only system that emitted nothing would pass the
            // other checks.
            sawParticles = sawParticles || system.particleCount() > 0;
            if (t < c.notStoppedBefore) {
                ASSERT_FALSE(system.isStopped()) << "at " << t;
                ASSERT_TRUE(system.isPlaying()) << "at " << t;
            }
            if (t >= c.stoppedBy) {
                ASSERT_TRUE(system.isStopped()) << "at " << t;
                ASSERT_FALSE(system.isPlaying());
                ASSERT_EQ(system.particleCount(), 0);
            }
            // Emission ends with the 1 s cycle even while particles live on. The sum of frames is
            // only about 1 after 60 of them, so the margin makes frame 61, near 1.017 s, the first
            // one checked.
            if (!c.looping && t > 1.01) {
                ASSERT_FALSE(system.isEmitting()) << "at " << t;
            }
        }
        EXPECT_TRUE(sawParticles);
        // The engine is shared by the cases; deactivation stops and clears this system so it
        // doesn't run on beside the next one.
        system.gameObject().setActive(false);
    }
}

// The life of 10 s outlasts the 1.6 s run, so the count is the sum of the bursts fired so far. The
// first cycle gives 2, then 5, then 12; the second adds the same bursts again for 14, 17 and 24.
// The bursts are listed out of time order, so firing can't depend on their place in the list.
TEST_F(ParticleTest, BurstsFireAtTheirTimesInEveryCycle) {
    ParticleSystem& system = makeSystem([](ParticleSystem& s) {
        s.duration = 1;
        s.looping = true;
        s.emission.rateOverTime = 0;
        s.emission.bursts = {{0.5f, 7}, {0, 2}, {0.25f, 3}};
        s.startLifetime = 10;
    });
    struct Checkpoint {
        double time;
        int32_t count;
    };
    // Checkpoints keep at least 0.05 s, three frames, away from a burst, so it doesn't matter on
    // which side of a frame boundary the burst falls.
    const std::vector<Checkpoint> checkpoints = {
        {0.1, 2},   {0.2, 2},  {0.3, 5},  {0.45, 5}, {0.6, 12},
        {0.95, 12}, {1.1, 14}, {1.3, 17}, {1.6, 24},
    };
    double t = 0;
    for (const auto& point : checkpoints) {
        // run() takes a length, not a point in time, hence the difference from the last
        // checkpoint. The steps are whole numbers of frames, such as 0.15 s for 9, so rounding
        // does not build up.
        run(point.time - t);
        t = point.time;
        EXPECT_EQ(system.particleCount(), point.count) << "at " << t;
    }
}

// Both bursts ask for 50 with a cap of 30. Ending at exactly 30 shows that a burst is cut down to
// the room left, neither dropped whole nor let through.
TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    ParticleSystem& system = makeSystem([](ParticleSystem& s) {
        s.emission.rateOverTime = 0;
        s.emission.bursts = {{0, 50}, {0.5f, 50}};
        s.maxParticles = 30;
    });
    run(1);
    EXPECT_EQ(system.particleCount(), 30);
}

struct StopCase {
    std::string name;
    // The shape shared by stop, stopAndClear and clear, so one loop body can drive all three.
    // Default arguments don't apply through a member pointer, which is why the call passes true
    // itself.
    void (ParticleSystem::*action)(bool);
    // Playing and stopped are not opposites: just after stop() both are false, because emission
    // has ended while live particles remain.
    bool playing, emitting, stopped, empty; // right after the call
    bool stoppedLater, emptyLater;          // 1.1 s later (particles live 1 s)
};

TEST_F(ParticleTest, StopLetsParticlesFinishWhileStopAndClearEndsAtOnce) {
    const std::vector<StopCase> cases = {
        {"stop", &ParticleSystem::stop, false, false, false, false, true, true},
        {"stop and clear", &ParticleSystem::stopAndClear, false, false, true, true, true, true},
        {"clear", &ParticleSystem::clear, true, true, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = makeSystem([](ParticleSystem& s) {
            s.emission.rateOverTime = 50;
            s.startLifetime = 1;
        });
        // Half a second at 50 per second leaves about 25 particles, none of them old enough to
        // have died, so what the call removes can be told from what ages away.
        run(0.5);
        const int32_t before = system.particleCount();
        ASSERT_GT(before, 0);

        (system.*c.action)(true);
        EXPECT_EQ(system.isPlaying(), c.playing);
        EXPECT_EQ(system.isEmitting(), c.emitting);
        EXPECT_EQ(system.isStopped(), c.stopped);
        EXPECT_EQ(system.particleCount() == 0, c.empty);

        int32_t last = system.particleCount();
        bool grew = false;
        // 66 frames are 1.1 s, just past the life of 1 s: whatever was alive at the call is gone
        // by the end, and particles left then must be new ones.
        for (int32_t frame = 0; frame < 66; ++frame) {
            engine.runFrame(kFrame);
            // Compared with the frame before, not with the count at the call, so a new particle
            // shows up even after older ones have died.
            grew = grew || system.particleCount() > last;
            last = system.particleCount();
        }
        EXPECT_EQ(grew, c.emitting) << "new particles after the call";
        EXPECT_EQ(system.isStopped(), c.stoppedLater);
        EXPECT_EQ(system.particleCount() == 0, c.emptyLater);
        system.gameObject().setActive(false);
    }
}

// The object between parent and grandchild carries no particle system, so the call has to search
// through it rather than stop at direct children. The other system sits outside that branch and
// must stay untouched.
TEST_F(ParticleTest, PlayWithChildrenReachesDescendantSystemsOnly) {
    // With playOnAwake off, activation starts nothing, and a system found playing can only have
    // been started by the calls below.
    auto idle = [](ParticleSystem& s) { s.playOnAwake = false; };
    ParticleSystem& parent = makeSystem(idle);
    GameObject& middle = engine.createObject("Middle", &parent.gameObject());
    ParticleSystem& grandchild = makeSystem(idle, &middle);
    ParticleSystem& other = makeSystem(idle);

    parent.play(false);
    EXPECT_FALSE(grandchild.isPlaying());
    // The parent already runs from the call above, so this also shows that play() is passed down
    // even when the parent itself has nothing to start.
    parent.play();
    EXPECT_TRUE(grandchild.isPlaying());
    EXPECT_FALSE(other.isPlaying());
    parent.stop();
    EXPECT_FALSE(grandchild.isEmitting());
    EXPECT_FALSE(parent.isEmitting());
}

// Measures work, not looks: the updater's counter tells how many systems it stepped, and a
// stopped, empty one must add nothing to it.
TEST_F(ParticleTest, AStoppedSystemIsPassedOverUntilItHasParticles) {
    const auto& updater = *engine.system<ParticleSystemUpdater>();
    ParticleSystem& idle = makeSystem([](ParticleSystem& s) {
        s.playOnAwake = false;
        s.startLifetime = 0.5f;
    });
    // Plays without emitting, so it is stepped once a frame although it holds no particles. That
    // gives the 30 steps expected for 30 frames.
    makeSystem([](ParticleSystem& s) { s.emission.rateOverTime = 0; });
    const int64_t before = updater.systemsStepped();
    run(0.5);
    EXPECT_EQ(updater.systemsStepped() - before, 30) << "only the playing system";

    // Emits by hand into a system that never played. With a life of 0.5 s the three particles are
    // there after 0.25 s and gone after 0.75 s.
    idle.emit(3);
    run(0.25);
    EXPECT_EQ(idle.particleCount(), 3);
    run(0.5);
    EXPECT_EQ(idle.particleCount(), 0) << "emitted particles age while the system is stopped";
    // Read afresh because the idle system was stepped too while its three particles lived. Once
    // they are gone, the count must fall back to one step a frame.
    const int64_t settled = updater.systemsStepped();
    run(0.5);
    EXPECT_EQ(updater.systemsStepped() - settled, 30);
}

// What decides is whether the cycle still runs, not isPlaying(): at 1.5 s the system still counts
// as playing through its 3 s particles, yet play() has to begin a new cycle.
TEST_F(ParticleTest, PlayRestartsAFinishedCycleButNotARunningOne) {
    ParticleSystem& system = makeSystem([](ParticleSystem& s) {
        s.duration = 1;
        s.looping = false;
        s.startLifetime = 3;
    });
    run(0.5);
    system.play();
    EXPECT_NEAR(system.time(), 0.5, 1e-3) << "a running cycle goes on";
    run(1);
    ASSERT_FALSE(system.isEmitting());
    ASSERT_TRUE(system.isPlaying()); // its particles still live
    system.play();
    EXPECT_TRUE(system.isEmitting());
    // Exactly 0, since no frame has run since the restart.
    EXPECT_EQ(system.time(), 0);
}

// --- colour over lifetime

Gradient redBlueGreenFading() {
    // Red at 0, blue at 0.5 and green at 1, with alpha falling from 1 to 0 over the whole span. At
    // 0.25 that gives half red and half blue with alpha 0.75.
    Gradient g;
    // Out of order on purpose: keys are found by time, not by position in the list.
    g.colorKeys = {{{0, 0, 1, 1}, 0.5f}, {{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 1}};
    // Keys are written value first, then time: alpha 1 at time 0 and alpha 0 at time 1. The two
    // lists need neither the same times nor the same length.
    g.alphaKeys = {{1, 0}, {0, 1}};
    return g;
}

struct GradientCase {
    float time;
    Color expected;
};

// The times -1 and 2 lie outside the keys and must give the first and last key unchanged, not a
// blend carried on past them. 0.25 and 0.75 fall midway between two colour keys, one in each half.
TEST(GradientTest, BlendsNeighbouringKeysAndHoldsTheEnds) {
    const Gradient g = redBlueGreenFading();
    const std::vector<GradientCase> cases = {
        {-1, {1, 0, 0, 1}},
        {0, {1, 0, 0, 1}},
        {0.25f, {0.5f, 0, 0.5f, 0.75f}},
        {0.5f, {0, 0, 1, 0.5f}},
        {0.75f, {0, 0.5f, 0.5f, 0.25f}},
        {1, {0, 1, 0, 0}},
        {2, {0, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const Color got = g.evaluate(c.time);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5);
        EXPECT_NEAR(got.g, c.expected.g, 1e-5);
        EXPECT_NEAR(got.b, c.expected.b, 1e-5);
        EXPECT_NEAR(got.a, c.expected.a, 1e-5);
    }
}

// A gradient without keys must leave a colour unchanged when multiplied with it, hence white and
// opaque. The single key at 0.7 holds on both sides of its time, and its own alpha of 0.1 is
// ignored: alpha comes only from alphaKeys, which are empty here, so it stays 1.
TEST(GradientTest, KeylessPartsAreWhiteAndOpaqueAndOneKeyHolds) {
    Gradient g;
    EXPECT_EQ(g.evaluate(0.3f), (Color{1, 1, 1, 1}));
    g.colorKeys = {{{0.2f, 0.4f, 0.6f, 0.1f}, 0.7f}};
    EXPECT_EQ(g.evaluate(0), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(g.evaluate(1), (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(ParticleTest, ColourOverLifetimeTintsTheStartColourByAge) {
    // Channels differ so that a plain copy of either colour would show. Enabled, at age 0.25 the
    // tint (0.5, 0, 0.5, 0.75) gives (0.5, 0, 0.5, 0.6); disabled, the start colour stays as it
    // is.
    const Color start{1, 0.5f, 1, 0.8f};
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        ParticleSystem& system = makeSystem([&](ParticleSystem& s) {
            s.emission.rateOverTime = 0;
            s.emission.bursts = {{0, 1}};
            s.startLifetime = 1;
            s.startColor = start;
            s.colorOverLifetime.enabled = enabled;
            s.colorOverLifetime.color = redBlueGreenFading();
        });
        engine.runFrame(kFrame); // emitted at age 0
        for (const float age : {0.0f, 0.25f, 0.5f, 0.75f}) {
            SCOPED_TRACE(age);
            const std::vector<ParticleView> views = system.particles();
            ASSERT_EQ(views.size(), 1u);
            const Color tint = enabled ? redBlueGreenFading().evaluate(age) : Color{1, 1, 1, 1};
            EXPECT_NEAR(views[0].color.r, start.r * tint.r, 1e-3);
            EXPECT_NEAR(views[0].color.g, start.g * tint.g, 1e-3);
            EXPECT_NEAR(views[0].color.b, start.b * tint.b, 1e-3);
            EXPECT_NEAR(views[0].color.a, start.a * tint.a, 1e-3);
            // Brings the particle to the next age in the list, 15 frames on. After the last check
            // it reaches its full life of 1 s, so no age of 1 is tested.
            run(0.25);
        }
        system.gameObject().setActive(false);
    }
}

TEST_F(ParticleTest, StartValuesAreDrawnWithinTheirRanges) {
    const Color low{1, 0, 0, 1};
    // Alpha differs between the ends as well, so the test can see whether one draw mixes the whole
    // colour. A mix of 0.4 gives (0.6, 0, 0.4, 0.8), which fits alpha = 1 - 0.5 * blue; a draw for
    // each channel would break that.
    const Color high{0, 0, 1, 0.5f};
    ParticleSystem& system = makeSystem([&](ParticleSystem& s) {
        s.emission.rateOverTime = 0;
        s.emission.bursts = {{0, 200}};
        s.startSize = FloatRange(0.5f, 2);
        s.startRotation = FloatRange(-30, 90);
        s.startColor = ColorRange(low, high);
    });
    engine.runFrame(kFrame);
    const auto views = system.particles();
    ASSERT_EQ(views.size(), 200u);
    // Both start outside the range of 0.5 to 2, on the far side, so the first particle replaces
    // them.
    float smallest = 10, largest = 0;
    for (const auto& v : views) {
        smallest = std::min(smallest, v.size);
        largest = std::max(largest, v.size);
        EXPECT_GE(v.rotation, -30);
        EXPECT_LE(v.rotation, 90);
        // On the line between the two colours: red and blue trade off, alpha follows.
        EXPECT_NEAR(v.color.r + v.color.b, 1, 1e-5);
        EXPECT_NEAR(v.color.a, 1 - 0.5f * v.color.b, 1e-5);
    }
    EXPECT_GE(smallest, 0.5f);
    EXPECT_LE(largest, 2);
    // Bounds alone would also accept 200 equal sizes. These two checks ask for at least one draw
    // in the lowest 0.2 of the range and one in the highest 0.2.
    EXPECT_LT(smallest, 0.7f) << "sizes should spread over the range";
    EXPECT_GT(largest, 1.8f);
}

// --- time

TEST_F(ParticleTest, TimeScaleZeroFreezesTheEffect) {
    ParticleSystem& system = makeSystem([](ParticleSystem& s) {
        s.emission.rateOverTime = 30;
        s.startLifetime = 2;
        // Gravity keeps the particles changing speed, so a step that still used real time would
        // move them.
        s.gravityModifier = 1;
    });
    run(0.5);
    const auto before = system.particles();
    const double cycleTime = system.time();
    ASSERT_FALSE(before.empty());

    // Frames still run during the next second, 60 of them, but with no scaled time passing.
    // Positions and cycle time are therefore compared exactly, without a tolerance.
    engine.setTimeScale(0);
    run(1);
    const auto frozen = system.particles();
    ASSERT_EQ(frozen.size(), before.size());
    for (size_t i = 0; i < frozen.size(); ++i)
        EXPECT_EQ(frozen[i].position, before[i].position);
    EXPECT_EQ(system.time(), cycleTime);

    engine.setTimeScale(1);
    run(0.1);
    EXPECT_GT(system.time(), cycleTime);
    // Only about 0.6 s of scaled time has passed against a life of 2 s, so the particles from
    // before the freeze are still alive to be compared.
    EXPECT_NE(system.particles()[0].position, before[0].position);
}

// --- activation

TEST_F(ParticleTest, PlayOnAwakeSystemPlaysEachTimeItsObjectIsActivated) {
    for (const bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake ? "playOnAwake" : "no playOnAwake");
        GameObject& holder = engine.createObject("Holder");
        // makeSystem ends by activating its own object. With the holder inactive, that leaves the
        // system inactive in the hierarchy, and the holder's activation below is what wakes it.
        holder.setActive(false);
        ParticleSystem& system = makeSystem(
            [&](ParticleSystem& s) {
                s.playOnAwake = playOnAwake;
                s.emission.rateOverTime = 60;
            },
            &holder);
        EXPECT_FALSE(system.isPlaying()) << "not active in the hierarchy yet";

        holder.setActive(true);
        EXPECT_EQ(system.isPlaying(), playOnAwake);
        run(0.5);
        EXPECT_EQ(system.particleCount() > 0, playOnAwake);

        holder.setActive(false);
        EXPECT_TRUE(system.isStopped()) << "deactivation stops and clears";
        EXPECT_EQ(system.particleCount(), 0);

        // The second activation must start a new cycle from 0, not resume the one cut off at 0.5
        // s. Without playOnAwake the system stays stopped here as well.
        holder.setActive(true);
        EXPECT_EQ(system.isPlaying(), playOnAwake);
        EXPECT_EQ(system.time(), 0);
        engine.destroy(&holder);
    }
}

// --- space and scale

struct PlacedEffect {
    // World position of the emitter after the run. It shifts with the parent's scale, so particle
    // positions are compared relative to it.
    Vec3 emitter;
    // Held by value, since the world that made the particles ends with the run.
    std::vector<ParticleView> views;
};

// One effect under a parent scaled by `scale` and turned, after 0.5 s, in a world of its own so
// every run draws the same numbers.
PlacedEffect runScaledEffect(float scale, ParticleSimulationSpace space,
                             ParticleScalingMode mode = ParticleScalingMode::Hierarchy) {
    ParticleWorld world;
    GameObject& parent = world.engine->createObject("Parent");
    parent.transform().setPosition({3, 1, -2});
    parent.transform().setEulerAngles({0, 30, 0});
    parent.transform().setLocalScale(Vec3{scale});
    ParticleSystem& system = world.makeSystem(
        [&](ParticleSystem& s) {
            s.simulationSpace = space;
            s.scalingMode = mode;
            s.emission.rateOverTime = 40;
            s.startSpeed = FloatRange(2, 4);
            s.startSize = FloatRange(0.5f, 1);
            s.gravityModifier = 0.5f;
            s.shape.kind = ParticleShapeKind::Cone;
            s.shape.radius = 2;
        },
        &parent);
    // Set before the first frame, so no particle is emitted from the old place. The offset lies
    // under the parent's scale and turn, which puts the emitter itself somewhere else for each
    // scale.
    system.transform().setLocalPosition({1, 0, 0});
    world.run(0.5);
    return {system.transform().position(), system.particles()};
}

struct ScaleCase {
    float scale;
    ParticleSimulationSpace space;
};

TEST(ParticleScaleTest, EffectsScaleWithTheirHierarchy) {
    const std::vector<ScaleCase> cases = {
        {0.01f, ParticleSimulationSpace::Local}, {0.5f, ParticleSimulationSpace::Local},
        {1.7f, ParticleSimulationSpace::Local},  {0.01f, ParticleSimulationSpace::World},
        {0.5f, ParticleSimulationSpace::World},  {1.7f, ParticleSimulationSpace::World},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "scale " << c.scale << " space " << static_cast<int>(c.space));
        // Both runs draw the same numbers, so particle i in one is the counterpart of particle i
        // in the other, and the counts must match before they are paired.
        const PlacedEffect full = runScaledEffect(1, c.space);
        const PlacedEffect scaled = runScaledEffect(c.scale, c.space);
        ASSERT_EQ(scaled.views.size(), full.views.size());
        ASSERT_FALSE(full.views.empty());
        for (size_t i = 0; i < full.views.size(); ++i) {
            // At scale 0.5 a particle 2 units from its emitter in the full run must be 1 unit
            // away. Gravity is on in these runs, so the distance fallen has to scale too, in world
            // space as well as local.
            const Vec3 want = (full.views[i].position - full.emitter) * c.scale;
            const Vec3 got = scaled.views[i].position - scaled.emitter;
            // A fixed part plus one that grows with distance: 1e-4 at the emitter, 1e-3 at 9
            // units. The fixed part keeps the check usable at scale 0.01, where distances are
            // tiny.
            const float tolerance = 1e-4f * (1 + glm::length(want));
            EXPECT_NEAR(got.x, want.x, tolerance) << "particle " << i;
            EXPECT_NEAR(got.y, want.y, tolerance) << "particle " << i;
            EXPECT_NEAR(got.z, want.z, tolerance) << "particle " << i;
            EXPECT_NEAR(scaled.views[i].size, full.views[i].size * c.scale, 1e-5);
        }
    }
}

// Shape is the mode in which the hierarchy must not touch particle size, so halving the parent's
// scale has to leave the sizes equal. Positions are not compared here.
TEST(ParticleScaleTest, ShapeModeKeepsSizesAsAuthored) {
    const PlacedEffect full =
        runScaledEffect(1, ParticleSimulationSpace::World, ParticleScalingMode::Shape);
    const PlacedEffect scaled =
        runScaledEffect(0.5f, ParticleSimulationSpace::World, ParticleScalingMode::Shape);
    ASSERT_EQ(scaled.views.size(), full.views.size());
    for (size_t i = 0; i < full.views.size(); ++i)
        EXPECT_FLOAT_EQ(scaled.views[i].size, full.views[i].size);
}

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterAndWorldParticlesStay) {
    for (const auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        const bool local = space == ParticleSimulationSpace::Local;
        SCOPED_TRACE(local ? "local" : "world");
        ParticleSystem& system = makeSystem([&](ParticleSystem& s) {
            s.simulationSpace = space;
            // Without a speed of their own, particles can shift only because the emitter does, so
            // the whole 5 units or nothing is expected.
            s.startSpeed = 0;
            s.emission.rateOverTime = 0;
            s.emission.bursts = {{0, 4}};
        });
        // The burst has to be out before the emitter moves; particles emitted afterwards would
        // start at the new place in both spaces.
        engine.runFrame(kFrame);
        const auto before = system.particles();
        system.transform().translate({5, 0, 0}, Space::World);
        engine.runFrame(kFrame);
        const auto after = system.particles();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            const Vec3 moved = after[i].position - before[i].position;
            EXPECT_NEAR(moved.x, local ? 5 : 0, 1e-5);
            EXPECT_NEAR(glm::length(Vec3{0, moved.y, moved.z}), 0, 1e-5);
        }
        system.gameObject().setActive(false);
    }
}

struct PlacementChangeCase {
    std::string name;
    // Receives the system, its parent and an unrelated object. Cases that need only one of them
    // ignore the rest.
    std::function<void(ParticleSystem&, GameObject& parent, GameObject& other)> change;
};

// The placement is kept between steps; each change of what it is worked out from must be seen.
TEST_F(ParticleTest, AKeptPlacementFollowsEveryChangeOfTheEmittersChain) {
    const std::vector<PlacementChangeCase> cases = {
        {"parent moves",
         [](ParticleSystem&, GameObject& parent, GameObject&) {
             parent.transform().translate({2, 0, 1}, Space::World);
         }},
        {"parent turns",
         [](ParticleSystem&, GameObject& parent, GameObject&) {
             parent.transform().rotate({0, 40, 0}, Space::World);
         }},
        {"parent scales", [](ParticleSystem&, GameObject& parent,
                             GameObject&) { parent.transform().setLocalScale(Vec3{2.5f}); }},
        {"own scale", [](ParticleSystem& s, GameObject&,
                         GameObject&) { s.transform().setLocalScale(Vec3{0.5f}); }},
        {"new parent", [](ParticleSystem& s, GameObject&,
                          GameObject& other) { s.gameObject().setParent(&other, false); }},
        {"scaling mode", [](ParticleSystem& s, GameObject&,
                            GameObject&) { s.scalingMode = ParticleScalingMode::Local; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = engine.createObject("Parent");
        parent.transform().setLocalScale(Vec3{2});
        GameObject& other = engine.createObject("Other");
        other.transform().setPosition({-4, 3, 0});
        other.transform().setLocalScale(Vec3{3});
        // Still particles at the emitter's centre: their view is the placement itself.
        ParticleSystem& system = makeSystem(
            [](ParticleSystem& s) {
                s.startSpeed = 0;
                s.startSize = 1;
                s.shape.kind = ParticleShapeKind::Sphere;
                s.shape.radius = 0;
                s.emission.rateOverTime = 0;
                s.emission.bursts = {{0, 1}};
            },
            &parent);
        run(0.2);
        // Taken after 12 frames, once the placement is settled. The count has to stand still over
        // the next 12 and then rise by exactly one for the change.
        const int64_t workedOut = system.placementsWorkedOut();
        run(0.2);
        EXPECT_EQ(system.placementsWorkedOut(), workedOut) << "nothing moved";

        c.change(system, parent, other);
        // No frame runs between the change and this call, so reading the particles must itself
        // notice that the kept placement is out of date.
        const std::vector<ParticleView> views = system.particles();
        ASSERT_EQ(views.size(), 1u);
        const Transform& t = system.transform();
        EXPECT_EQ(views[0].position, t.position());
        // Local mode counts the object's own scale, Hierarchy the whole chain. Under the parent's
        // scale of 2 an own scale of 0.5 gives size 1, while switching to Local drops the size
        // from 2 to 1.
        const Vec3 scale =
            system.scalingMode == ParticleScalingMode::Local ? t.localScale() : t.lossyScale();
        EXPECT_FLOAT_EQ(views[0].size, (scale.x + scale.y + scale.z) / 3);
        // One change costs one new placement, even though both position and size depend on it.
        EXPECT_EQ(system.placementsWorkedOut(), workedOut + 1);
        engine.destroy(&parent);
        // The "new parent" case leaves the system under this object, so removing the first parent
        // alone would not end it.
        engine.destroy(&other);
    }
}

// An emitter carried by a walking unit moves its live particles each step without working out
// where it is: that takes a spawn. They fall just as those of a twin that stands still, through
// a change of scale halfway.
TEST_F(ParticleTest, ACarriedEmitterWorksOutItsPlacementOnlyToSpawn) {
    struct Case {
        ParticleSimulationSpace space;
        ParticleScalingMode scaling;
    };
    for (const Case c : {Case{ParticleSimulationSpace::World, ParticleScalingMode::Hierarchy},
                         Case{ParticleSimulationSpace::World, ParticleScalingMode::Local},
                         Case{ParticleSimulationSpace::World, ParticleScalingMode::Shape},
                         Case{ParticleSimulationSpace::Local, ParticleScalingMode::Hierarchy}}) {
        SCOPED_TRACE(testing::Message() << "space " << static_cast<int32_t>(c.space) << ", scaling "
                                        << static_cast<int32_t>(c.scaling));
        // Index 0 walks and index 1 stands still, in this list and in carriers.
        std::vector<ParticleSystem*> systems;
        std::vector<GameObject*> carriers;
        for (const char* name : {"Walking", "Still"}) {
            GameObject& carrier = engine.createObject(name);
            carrier.transform().setLocalScale(Vec3{2});
            carriers.push_back(&carrier);
            systems.push_back(&makeSystem(
                [&](ParticleSystem& s) {
                    s.simulationSpace = c.space;
                    s.scalingMode = c.scaling;
                    s.startSpeed = 0;
                    s.shape.kind = ParticleShapeKind::Sphere;
                    s.shape.radius = 0;
                    // Outlasts the 21 frames of the run, so both twins keep their three particles
                    // and can be compared pair by pair.
                    s.startLifetime = 10;
                    s.gravityModifier = 1;
                    s.emission.rateOverTime = 0;
                    s.emission.bursts = {{0, 3}};
                },
                &carrier));
        }
        // Spawns the burst, which needs the placement. The count is taken afterwards, so the 20
        // frames that follow must add nothing to it.
        engine.runFrame(kFrame);
        const int64_t workedOut = systems[0]->placementsWorkedOut();
        for (int32_t frame = 1; frame <= 20; ++frame) {
            // Moves along x and z only, 5 and 10 units in the end. Height stays comparable with
            // the twin, and the check below looks at y alone.
            carriers[0]->transform().translate({0.25f, 0, 0.5f}, Space::World);
            // Both carriers change scale on the same frame, so a difference in height can only
            // come from the walking.
            if (frame == 10)
                for (GameObject* carrier : carriers)
                    carrier->transform().setLocalScale(Vec3{3});
            engine.runFrame(kFrame);
        }
        // Must be checked before particles() is called: reading the views can work out the
        // placement by itself and would raise the count.
        EXPECT_EQ(systems[0]->placementsWorkedOut(), workedOut);
        const std::vector<ParticleView> walking = systems[0]->particles();
        const std::vector<ParticleView> still = systems[1]->particles();
        ASSERT_EQ(walking.size(), 3u);
        ASSERT_EQ(still.size(), walking.size());
        for (size_t i = 0; i < walking.size(); ++i) {
            EXPECT_EQ(walking[i].position.y, still[i].position.y) << i;
            EXPECT_LT(walking[i].position.y, 0) << i;
        }
        for (GameObject* carrier : carriers)
            engine.destroy(carrier);
    }
}

// Local particles are kept relative to the emitter, so the pull has to be turned into its frame.
// Applied along the emitter's own y axis, it would show up here as sideways movement.
TEST_F(ParticleTest, GravityPullsDownInTheWorldHoweverTheEmitterTurns) {
    for (const auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        SCOPED_TRACE(space == ParticleSimulationSpace::Local ? "local" : "world");
        ParticleSystem& system = makeSystem([&](ParticleSystem& s) {
            s.simulationSpace = space;
            s.startSpeed = 0;
            s.gravityModifier = 1;
            s.emission.rateOverTime = 0;
            s.emission.bursts = {{0, 3}};
        });
        // Turned before the first frame, so the burst and the whole fall happen under the tilted
        // emitter.
        system.transform().setEulerAngles({90, 0, 30});
        engine.runFrame(kFrame);
        const auto before = system.particles();
        run(0.5);
        const auto after = system.particles();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            // Half a second of 9.81 gives a fall of about 1.23 units; the tolerance of 0.1 leaves
            // room for the stepping. Both sideways axes must stay at zero.
            const Vec3 fall = after[i].position - before[i].position;
            // Stepped, so a little more than g t^2 / 2.
            EXPECT_NEAR(fall.y, -0.5f * 9.81f * 0.25f, 0.1f);
            EXPECT_NEAR(fall.x, 0, 1e-4);
            EXPECT_NEAR(fall.z, 0, 1e-4);
        }
        system.gameObject().setActive(false);
    }
}

// --- determinism

std::vector<ParticleView> runOnce(uint64_t gameSeed) {
    seedProcessRandom(gameSeed);
    // A new world for each run, so the engine's stream starts from the same point whatever ran
    // before.
    ParticleWorld world;
    ParticleSystem& system = world.makeSystem([](ParticleSystem& s) {
        s.simulationSpace = ParticleSimulationSpace::World;
        s.emission.rateOverTime = 25;
        s.emission.bursts = {{0.1f, 10}};
        s.startLifetime = FloatRange(0.5f, 1.5f);
        s.startSpeed = FloatRange(1, 3);
        s.startColor = ColorRange(Color{1, 0, 0, 1}, Color{0, 1, 0, 1});
        s.startRotation = FloatRange(0, 360);
        s.shape.kind = ParticleShapeKind::Sphere;
        s.gravityModifier = 1;
    });
    world.run(1);
    // play() leaves a running cycle alone, so the stop is needed for the next call to begin a new
    // one.
    system.stop();
    system.play(); // a second play draws a fresh seed from the engine's stream
    world.run(0.5);
    return system.particles();
}

TEST(ParticleDeterminismTest, TwoRunsGiveTheSameParticles) {
    const auto first = runOnce(1);
    const auto second = runOnce(99); // the game's seed does not touch effects
    ASSERT_EQ(first.size(), second.size());
    // Two empty results would also match, and the loop below would then compare nothing.
    ASSERT_FALSE(first.empty());
    for (size_t i = 0; i < first.size(); ++i) {
        // Compared exactly: the same draws and the same frame times must repeat the same
        // arithmetic, so a difference in the last digit already counts.
        EXPECT_EQ(first[i].position, second[i].position) << i;
        EXPECT_EQ(first[i].color, second[i].color) << i;
        EXPECT_EQ(first[i].size, second[i].size) << i;
        EXPECT_EQ(first[i].rotation, second[i].rotation) << i;
    }
}

TEST(ParticleDeterminismTest, EffectsLeaveTheGamesDrawsAlone) {
    seedProcessRandom(7);
    const uint32_t expected = processRandom().nextU32();
    // Reseeds the process stream with the same 7 and then plays a whole effect. The next draw must
    // again be the first number of that seed; one draw taken by the effect would have moved the
    // stream on.
    runOnce(7);
    EXPECT_EQ(processRandom().nextU32(), expected);
}

// The setups are the same, so only the seeds can tell the two apart. Sharing one would make
// effects placed side by side look like copies.
TEST_F(ParticleTest, TwoSystemsInOneWorldDrawDifferentParticles) {
    auto setup = [](ParticleSystem& s) {
        s.emission.rateOverTime = 0;
        s.emission.bursts = {{0, 5}};
        s.shape.kind = ParticleShapeKind::Sphere;
    };
    ParticleSystem& a = makeSystem(setup);
    ParticleSystem& b = makeSystem(setup);
    engine.runFrame(kFrame);
    EXPECT_NE(a.particles()[0].position, b.particles()[0].position);
}

// --- content

TEST(ParticleValidationTest, TheTypeRejectsNonsenseValues) {
    registerParticles();
    const ComponentType* type = ComponentRegistry::instance().find("ParticleSystem");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->validate);
    struct Case {
        std::string name;
        std::function<void(ParticleSystem&)> spoil;
        // Text the reported problem must contain; empty means the values have to be accepted.
        std::string mentions;
    };
    const std::vector<Case> cases = {
        {"as authored", [](ParticleSystem&) {}, ""},
        {"zero duration", [](ParticleSystem& s) { s.duration = 0; }, "duration"},
        {"negative life", [](ParticleSystem& s) { s.startLifetime = FloatRange(-1, 1); },
         "startLifetime"},
        {"key outside",
         [](ParticleSystem& s) {
             // Value first, then time: alpha 1 at time 2, past the end of a life that runs from 0
             // to 1.
             s.colorOverLifetime.color.alphaKeys = {{1, 2}};
         },
         "colorOverLifetime"},
        {"bad space",
         [](ParticleSystem& s) { s.simulationSpace = static_cast<ParticleSimulationSpace>(5); },
         "simulationSpace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands alone, with no object or engine, so validation may look at nothing but the
        // component's own fields.
        ParticleSystem system;
        c.spoil(system);
        const std::string problem = type->validate(system);
        // The untouched system has to pass, otherwise a validator that rejects everything would
        // satisfy the other cases.
        if (c.mentions.empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.mentions), std::string::npos) << problem;
        }
    }
}

} // namespace
} // namespace tp::particle_tests
