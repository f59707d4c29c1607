// The tween tests' world: an engine with a tween system, stepped in frames exact in binary.
#pragma once

#include <platform/core/engine.h>
#include <platform/maths/rotation.h>
#include <platform/prefs/preference_store.h>
#include <platform/tween/tween_system.h>
#include <platform/tween/tweens.h>

#include <gtest/gtest.h>
#include <tests/support/empty_scenes.h>

#include <vector>

namespace tp {

// An engine with a tween system. Frames are 1/64 s, exact in binary, so whole numbers of
// frames land exactly on the times the tests name.
class TweenTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64;

    void frames(int32_t count, float dt = kFrame) {
        for (int32_t i = 0; i < count; ++i)
            engine.runFrame(dt);
    }
    GameObject& object(const char* name = "target") { return engine.createObject(name); }

    PreferenceStore prefs = PreferenceStore::inMemory();
    test_support::EmptyScenes scenes;
    Engine engine{prefs, &scenes};
    TweenSystem& tweens = engine.addSystem<TweenSystem>();
};

inline void expectNear(Vec3 expected, Vec3 actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

} // namespace tp
