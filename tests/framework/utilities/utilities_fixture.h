// An engine per test with the framework utilities registered, a component that runs tasks,
// and stand-ins for the drawn things that have no engine component yet.
#pragma once

#include <framework/utilities/color_surfaces.h>
#include <framework/utilities/utilities.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace framework::utilities_tests {

// Runs the tasks under test; the runner lives on its own object, apart from the targets.
class Runner : public tp::Component {};

class FakeSprite : public tp::Component, public SpriteSurface {
public:
    tp::Color color;
    tp::Color surfaceColor() const override { return color; }
    void setSurfaceColor(tp::Color c) override { color = c; }
};

class FakeMaterial : public tp::Component, public MaterialSurface {
public:
    tp::Color color;
    tp::Color surfaceColor() const override { return color; }
    void setSurfaceColor(tp::Color c) override { color = c; }
};

class FakeTextMesh : public tp::Component, public TextMeshSurface {
public:
    tp::Color color;
    tp::Color surfaceColor() const override { return color; }
    void setSurfaceColor(tp::Color c) override { color = c; }
};

class UtilitiesTest : public ::testing::Test {
protected:
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    tp::Engine engine{prefs, nullptr};
    Runner* runner = nullptr;

    UtilitiesTest() {
        registerFrameworkUtilities();
        runner = &engine.createObject("Runner").addComponent<Runner>();
    }

    // Runs one frame of dt, so the frame time a task reads at its first step is dt, then
    // starts the task (its first step runs now).
    tp::SequenceHandle startAfterFrame(float dt, tp::Sequence task) {
        engine.runFrame(dt);
        return runner->startSequence(std::move(task));
    }
    void frames(int32_t count, float dt) {
        for (int32_t i = 0; i < count; ++i)
            engine.runFrame(dt);
    }
};

} // namespace framework::utilities_tests
