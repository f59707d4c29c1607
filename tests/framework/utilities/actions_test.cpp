// The animation tasks step by step: their ends, a destroyed target and every fade target.
#include "utilities_fixture.h"

#include <framework/utilities/actions.h>
#include <framework/utilities/noise.h>
#include <platform/maths/random.h>
#include <platform/maths/rotation.h>
#include <platform/particles/particle_system.h>
#include <platform/ui/graphic.h>
#include <platform/ui/ui.h>

#include <tests/support/vector_expectations.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace framework::utilities_tests {
namespace {

using tp::Color;
using tp::Vec3;

// Steps the animation tasks one engine frame at a time and compares the target after the steps.
// When startAfterFrame returns, the task has already taken its first step, so the loops run a
// frame only from the second step on. Frames last 0.25 or 1/64 s, which binary floats hold
// exactly, so many values can be compared with plain equality. The usual course is one step per
// frame, the end value written exactly, and the task over one step later. Sprite colour changes,
// shakes and zero durations have tests of their own because they depart from it.
class ActionsTest : public UtilitiesTest {
protected:
    ActionsTest() { tp::registerUi(); }

    tp::Image& makeImage(Color color) {
        auto& image = engine.createObject("Panel").addComponent<tp::Image>();
        image.color = color;
        return image;
    }
};

// --- FadeTo for canvas images: the dialogs' dimming and the scene-load fade

struct FadeCase {
    std::string name;
    // Both times are in seconds and together fix the number of alphas: a fade of 0.125 with frames
    // of 1/64 takes 8 steps.
    float frame;
    float duration;
    std::vector<float> alphas; // written at the first step, then one per frame
};

TEST_F(ActionsTest, ImageFadeWritesEachStepAndTheEndOnceThenEndsAtTheNextStep) {
    // The opacity is elapsed time over duration, held at 1. A frame of 0.25 in a fade of 0.125
    // gives a progress of 2, so the end value is written at once. Zero and negative durations also
    // go straight to the end value.
    const std::vector<FadeCase> cases = {
        {"quarters", 0.25f, 1.0f, {0.25f, 0.5f, 0.75f, 1.0f}},
        {"eighths of a short fade",
         1.0f / 64,
         0.125f,
         {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}},
        {"shorter than a frame", 0.25f, 0.125f, {1.0f}},
        {"zero duration", 0.25f, 0.0f, {1.0f}},
        {"negative duration", 0.25f, -1.0f, {1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tp::Image& image = makeImage({0.2f, 0.4f, 0.6f, 0.0f});
        tp::SequenceHandle task =
            startAfterFrame(c.frame, Actions::FadeTo(image, 1.0f, c.duration));
        for (size_t step = 0; step < c.alphas.size(); ++step) {
            if (step > 0)
                engine.runFrame(c.frame);
            EXPECT_EQ(image.color.a, c.alphas[step]) << "step " << step + 1;
            // Holds even at the last alpha: the task writes its end value and then waits one more
            // frame before it ends.
            EXPECT_TRUE(task.running()) << "step " << step + 1;
        }
        EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 1.0f})) << "only the opacity moves";
        engine.runFrame(c.frame);
        EXPECT_FALSE(task.running()) << "ends at the step after the end value";
        EXPECT_EQ(image.color.a, 1.0f);
    }
}

TEST_F(ActionsTest, ImageFadeOfTenFrameTimesStepsByATenthAndEndsExactlyOnTheTarget) {
    tp::Image& image = makeImage({1, 1, 1, 0});
    const float frame = 1.0f / 64;
    tp::SequenceHandle task = startAfterFrame(frame, Actions::FadeTo(image, 1.0f, 10 * frame));
    float previous = 0;
    for (int32_t step = 1; step <= 10; ++step) {
        if (step > 1)
            engine.runFrame(frame);
        // A tenth has no exact binary form, so single steps are compared with a tolerance. The
        // final value below must still be exactly 1, which a running sum of tenths would not
        // ensure.
        EXPECT_NEAR(image.color.a - previous, 0.1f, 1e-5f) << "step " << step;
        previous = image.color.a;
    }
    EXPECT_EQ(image.color.a, 1.0f);
    engine.runFrame(frame);
    EXPECT_FALSE(task.running());
}

// A caller waiting for the fade resumes in the step where the fade ends, as the dialogs do.
class FadeThenMark : public Runner {
public:
    bool resumed = false;
    tp::Sequence close(tp::Image& panel) {
        // The caller is suspended here until the fade has ended, not just until its end value is
        // written.
        co_await Actions::FadeTo(panel, 0.0f, 0.5f);
        resumed = true;
    }
};

TEST_F(ActionsTest, AWaitingCallerResumesInTheStepTheFadeEnds) {
    tp::Image& image = makeImage({0, 0, 0, 0.75f});
    auto& caller = engine.createObject("Dialog").addComponent<FadeThenMark>();
    // Starting a sequence runs its first step at once with the time of the latest frame, so a
    // frame of 0.25 has to come first. The opacity then goes from 0.75 to 0.375, half of the 0.5 s
    // fade.
    engine.runFrame(0.25f);
    caller.startSequence(caller.close(image));
    EXPECT_EQ(image.color.a, 0.375f);
    engine.runFrame(0.25f);
    EXPECT_EQ(image.color.a, 0.0f);
    // The panel is fully transparent by now, but the fade itself ends one frame later, and the
    // caller with it.
    EXPECT_FALSE(caller.resumed);
    engine.runFrame(0.25f);
    EXPECT_TRUE(caller.resumed);
}

TEST_F(ActionsTest, ZeroDurationAtTimeScaleZeroStillWritesTheEndValue) {
    tp::Image& image = makeImage({1, 1, 1, 1});
    // With no game time passing and no duration, elapsed over duration would be 0 / 0, a NaN that
    // would end up in the colour.
    engine.setTimeScale(0);
    tp::SequenceHandle task = startAfterFrame(0.25f, Actions::FadeTo(image, 0.0f, 0.0f));
    EXPECT_EQ(image.color.a, 0.0f) << "no 0 / 0";
    engine.runFrame(0.25f);
    EXPECT_FALSE(task.running());
}

TEST_F(ActionsTest, AFadeAtTimeScaleZeroHoldsItsValue) {
    tp::Image& image = makeImage({1, 1, 1, 1});
    engine.setTimeScale(0);
    tp::SequenceHandle task = startAfterFrame(0.25f, Actions::FadeTo(image, 0.0f, 1.0f));
    // Scaled time stands still, so these frames add nothing to the progress, and the task neither
    // moves nor ends.
    frames(3, 0.25f);
    EXPECT_EQ(image.color.a, 1.0f);
    EXPECT_TRUE(task.running());
    engine.setTimeScale(1);
    frames(1, 0.25f);
    // One frame of 0.25 after the clock restarts gives one quarter of the fade, so the halted
    // frames were not counted afterwards.
    EXPECT_EQ(image.color.a, 0.75f);
}

// --- ZoomTo: the dialogs' boxes and the gift box

// Zooms past the end size and back, as a dialog box opens.
class Opener : public Runner {
public:
    tp::Sequence open(tp::GameObject& target) {
        co_await Actions::ZoomTo(target, {1.5f, 1.5f, 0}, 0.5f);
        co_await Actions::ZoomTo(target, {1, 1, 0}, 0.5f);
    }
};

TEST_F(ActionsTest, ZoomToScalesLocallyAndChainsWithoutALostFrame) {
    tp::GameObject& parent = engine.createObject("Canvas");
    // The doubled parent tells local from world scale: a zoom that worked in world scale would
    // leave the box at half the expected values.
    parent.transform().setLocalScale({2, 2, 2});
    tp::GameObject& box = engine.createObject("Box", &parent);
    box.transform().setLocalScale({0, 0, 0});

    auto& opener = engine.createObject("Dialog").addComponent<Opener>();
    engine.runFrame(0.25f);
    tp::SequenceHandle task = opener.startSequence(opener.open(box));

    // The second zoom takes its start from the scale it finds on its first step, 1.5, and not from
    // the 0 the box had when the sequence began. Half way from 1.5 to 1 is the 1.25 in the third
    // row. The repeated last row is the frame in which the second zoom and its caller end.
    const std::vector<Vec3> expected = {
        {0.75f, 0.75f, 0}, // first zoom, half way
        {1.5f, 1.5f, 0},   // first zoom's end
        {1.25f, 1.25f, 0}, // the first ends and the second's first step runs in the same frame
        {1, 1, 0},         {1, 1, 0},
    };
    for (size_t step = 0; step < expected.size(); ++step) {
        if (step > 0)
            engine.runFrame(0.25f);
        EXPECT_EQ(box.transform().localScale(), expected[step]) << "step " << step + 1;
    }
    EXPECT_FALSE(task.running());
}

// --- Move: the gift box

TEST_F(ActionsTest, MoveGoesInLocalSpaceForObjectAndTransformForms) {
    for (bool transformForm : {false, true}) {
        SCOPED_TRACE(transformForm ? "transform" : "object");
        tp::GameObject& parent = engine.createObject("Gift");
        // The parent is moved away from the origin so that local and world positions differ.
        parent.transform().setPosition({100, 0, 0});
        tp::GameObject& lid = engine.createObject("Lid", &parent);
        lid.transform().setLocalPosition({0, 1, 0});
        tp::Sequence move = transformForm ? Actions::Move(lid.transform(), {4, 3, -2}, 0.5f)
                                          : Actions::Move(lid, {4, 3, -2}, 0.5f);
        tp::SequenceHandle task = startAfterFrame(0.25f, std::move(move));
        // Half way from (0, 1, 0) to (4, 3, -2). Reading the target as a world position would have
        // pulled x far from 2.
        EXPECT_EQ(lid.transform().localPosition(), Vec3(2, 2, -1));
        engine.runFrame(0.25f);
        EXPECT_EQ(lid.transform().localPosition(), Vec3(4, 3, -2));
        EXPECT_EQ(lid.transform().position(), Vec3(104, 3, -2));
        EXPECT_TRUE(task.running());
        engine.runFrame(0.25f);
        EXPECT_FALSE(task.running());
    }
}

TEST_F(ActionsTest, EndValueIsTheTargetItselfNotARoundedLerp) {
    tp::GameObject& object = engine.createObject("Mover");
    // With fractions like these, start + (end - start) * 1 can miss the end by a rounding error,
    // so equality below holds only if the target itself is written.
    object.transform().setLocalPosition({0.1f, 0.3f, 0.7f});
    startAfterFrame(1.0f / 64, Actions::Move(object, {0.7f, 0.1f, 0.3f}, 0.1f));
    // The move needs 0.1 * 64 = 6.4 frames, so it reaches its end on the seventh step and these
    // ten frames leave room to spare.
    frames(10, 1.0f / 64);
    EXPECT_EQ(object.transform().localPosition(), Vec3(0.7f, 0.1f, 0.3f));
}

// --- a destroyed target ends the task

TEST_F(ActionsTest, ADestroyedTargetEndsItsTaskAtTheNextStep) {
    struct Case {
        std::string name;
        // Builds the target and its task inside the given engine when the case runs, and returns
        // both so the loop can destroy the target under a running task.
        std::function<std::pair<tp::Sequence, tp::GameObject*>(tp::Engine&)> make;
    };
    const std::vector<Case> cases = {
        {"image fade",
         [](tp::Engine& e) {
             auto& image = e.createObject("Panel").addComponent<tp::Image>();
             return std::pair{Actions::FadeTo(image, 0.0f, 1.0f), &image.gameObject()};
         }},
        {"zoom",
         [](tp::Engine& e) {
             tp::GameObject& box = e.createObject("Box");
             return std::pair{Actions::ZoomTo(box, {2, 2, 2}, 1.0f), &box};
         }},
        {"move of a transform",
         [](tp::Engine& e) {
             tp::GameObject& lid = e.createObject("Lid");
             return std::pair{Actions::Move(lid.transform(), {2, 2, 2}, 1.0f), &lid};
         }},
        {"sprite surface fade",
         [](tp::Engine& e) {
             auto& sprite = e.createObject("Sprite").addComponent<FakeSprite>();
             return std::pair{Actions::FadeTo(sprite, 0.0f, 1.0f), &sprite.gameObject()};
         }},
        {"shake",
         [](tp::Engine& e) {
             tp::GameObject& camera = e.createObject("Camera");
             return std::pair{Actions::DoShake(camera, 1.0f, 1.0f, 1.0f), &camera};
         }},
        {"endless rotation",
         [](tp::Engine& e) {
             tp::GameObject& spinner = e.createObject("Spinner");
             return std::pair{Actions::RotateAlways(spinner, {0, 1, 0}, 90), &spinner};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [task, target] = c.make(engine);
        tp::SequenceHandle handle = startAfterFrame(0.25f, std::move(task));
        ASSERT_TRUE(handle.running());
        // The tasks with a duration have 0.75 s left and the rotation has no end of its own, so a
        // task that is over after the next frame ended because its target went.
        engine.destroy(target);
        engine.runFrame(0.25f);
        EXPECT_FALSE(handle.running());
        // The component that hosts the task is still there, so the task was not stopped through
        // its host.
        EXPECT_TRUE(runner->isAlive());
    }
}

TEST_F(ActionsTest, AnObjectFadeEndsWhenItsSpriteGoes) {
    tp::GameObject& object = engine.createObject("Coin");
    auto& sprite = object.addComponent<FakeSprite>();
    tp::SequenceHandle task = startAfterFrame(0.25f, Actions::FadeTo(object, 0.0f, 1.0f));
    EXPECT_EQ(sprite.color.a, 0.75f);
    // Destroys the component alone. The object given to FadeTo lives on, so the task has to watch
    // the sprite and not just the object.
    engine.destroy(&sprite);
    engine.runFrame(0.25f);
    EXPECT_FALSE(task.running());
    EXPECT_TRUE(object.isAlive());

    tp::GameObject& bare = engine.createObject("NoSprite");
    // With no sprite to work on, the task ends within its first step, and the handle is already
    // finished when startSequence returns.
    EXPECT_FALSE(runner->startSequence(Actions::FadeTo(bare, 0.0f, 1.0f)).running());
    EXPECT_FALSE(runner->startSequence(Actions::ChangeColor(bare, {}, 1.0f)).running());
}

// --- every FadeTo target: form A on opacity from the first step's colour

TEST_F(ActionsTest, EveryFadeTargetFadesItsOpacityInQuarters) {
    struct Case {
        std::string name;
        // A function and not a ready task, so the task is built when its case runs, after the
        // colours have been reset.
        std::function<tp::Sequence()> start;
        std::function<Color()> read;
    };
    tp::GameObject& holder = engine.createObject("Holder");
    auto& sprite = holder.addComponent<FakeSprite>();
    auto& material = engine.createObject("Mesh").addComponent<FakeMaterial>();
    auto& textMesh = engine.createObject("Label3D").addComponent<FakeTextMesh>();
    auto& text = engine.createObject("Label").addComponent<tp::Text>();
    auto& image = engine.createObject("Panel").addComponent<tp::Image>();
    tp::GameObject& effect = engine.createObject("Effect");
    effect.setActive(false);
    auto& particles = effect.addComponent<tp::ParticleSystem>();
    // The three colour channels differ, so a fade that swapped or overwrote one of them would
    // show.
    const Color start{0.5f, 0.25f, 1.0f, 1.0f};
    sprite.color = material.color = textMesh.color = text.color = image.color = start;
    particles.startColor = tp::ColorRange(start);

    const std::vector<Case> cases = {
        {"object's sprite", [&] { return Actions::FadeTo(holder, 0.0f, 1.0f); },
         [&] { return sprite.color; }},
        {"sprite", [&] { return Actions::FadeTo(sprite, 0.0f, 1.0f); },
         [&] { return sprite.color; }},
        {"material", [&] { return Actions::FadeTo(material, 0.0f, 1.0f); },
         [&] { return material.color; }},
        {"3D text", [&] { return Actions::FadeTo(textMesh, 0.0f, 1.0f); },
         [&] { return textMesh.color; }},
        {"canvas text", [&] { return Actions::FadeTo(text, 0.0f, 1.0f); },
         [&] { return text.color; }},
        {"image", [&] { return Actions::FadeTo(image, 0.0f, 1.0f); }, [&] { return image.color; }},
        {"particles", [&] { return Actions::FadeTo(particles, 0.0f, 1.0f); },
         [&] { return particles.startColor.min; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tp::SequenceHandle task = startAfterFrame(0.25f, c.start());
        for (float alpha : {0.75f, 0.5f, 0.25f, 0.0f}) {
            // The first step was taken at the start, so the first value is checked without running
            // another frame.
            if (alpha != 0.75f)
                engine.runFrame(0.25f);
            EXPECT_EQ(c.read(), (Color{start.r, start.g, start.b, alpha}));
        }
        engine.runFrame(0.25f);
        EXPECT_FALSE(task.running());
        engine.runFrame(0.25f);
        // The first two cases fade the same sprite, so the colour has to be back at its start
        // before the next case.
        sprite.color = material.color = textMesh.color = text.color = image.color = start;
        particles.startColor = tp::ColorRange(start);
    }
}

TEST_F(ActionsTest, ObjectFadeKeepsTheFirstStepsColourChannels) {
    tp::GameObject& holder = engine.createObject("Holder");
    auto& sprite = holder.addComponent<FakeSprite>();
    sprite.color = {1, 1, 1, 1};
    startAfterFrame(0.25f, Actions::FadeTo(holder, 0.0f, 1.0f));
    // The fade keeps the colour it read on its first step and writes all four channels from it.
    // The tint is therefore lost at the next step, and the opacity follows elapsed time to 0.5
    // rather than continuing from the 0.75 set here.
    sprite.color = {0, 0, 0, 0.75f}; // someone else tints it
    engine.runFrame(0.25f);
    EXPECT_EQ(sprite.color, (Color{1, 1, 1, 0.5f}));
}

TEST_F(ActionsTest, ParticleFadeMovesBothEndsOfARandomStartColour) {
    tp::GameObject& effect = engine.createObject("Effect");
    effect.setActive(false);
    auto& particles = effect.addComponent<tp::ParticleSystem>();
    // Both ends of the range fade from their own opacity. Half way through, 1 becomes 0.5 and 0.5
    // becomes 0.25, so their ratio is kept and the hues stay as they were.
    particles.startColor = tp::ColorRange(Color{1, 0, 0, 1}, Color{0, 0, 1, 0.5f});
    startAfterFrame(0.25f, Actions::FadeTo(particles, 0.0f, 0.5f));
    EXPECT_EQ(particles.startColor.min, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(particles.startColor.max, (Color{0, 0, 1, 0.25f}));
}

// --- ChangeColor: form A on an image, form B on an object's sprite

TEST_F(ActionsTest, ImageColourChangeReachesTheTargetExactly) {
    tp::Image& image = makeImage({0, 0, 0, 0});
    tp::SequenceHandle task =
        startAfterFrame(0.25f, Actions::ChangeColor(image, {1, 1, 1, 1}, 1.0f));
    // From the colour it has at each step: 0 -> 0.25 -> 0.625 -> 0.90625 -> 1.
    for (float v : {0.25f, 0.625f, 0.90625f, 1.0f}) {
        if (v != 0.25f)
            engine.runFrame(0.25f);
        // The progress 0.25, 0.5, 0.75, 1 is applied to what is left of the way from the current
        // colour: 0.25 + 0.75 * 0.5 = 0.625, then 0.625 + 0.375 * 0.75 = 0.90625. The curve is not
        // linear, but a progress of 1 still lands on the target.
        EXPECT_EQ(image.color, (Color{v, v, v, v}));
    }
    engine.runFrame(0.25f);
    EXPECT_FALSE(task.running());
}

TEST_F(ActionsTest, SpriteColourChangeStopsShortOfTheTarget) {
    tp::GameObject& holder = engine.createObject("Holder");
    auto& sprite = holder.addComponent<FakeSprite>();
    sprite.color = {0, 0, 0, 0};
    tp::SequenceHandle task =
        startAfterFrame(0.25f, Actions::ChangeColor(holder, {1, 1, 1, 1}, 1.0f));
    // The same blend as for the image, but with the progress before the frame's time is added: 0,
    // 0.25, 0.5, 0.75. The first step thus changes nothing, and when the progress reaches 1 the
    // task ends without writing.
    for (float v : {0.0f, 0.25f, 0.625f, 0.90625f}) {
        if (v != 0.0f)
            engine.runFrame(0.25f);
        EXPECT_EQ(sprite.color.r, v);
        EXPECT_TRUE(task.running());
    }
    engine.runFrame(0.25f);
    EXPECT_FALSE(task.running());
    EXPECT_EQ(sprite.color.r, 0.90625f) << "the end colour itself is never written";

    sprite.color = {0, 0, 0, 0};
    task = startAfterFrame(0.25f, Actions::ChangeColor(holder, {1, 1, 1, 1}, 0.0f));
    engine.runFrame(0.25f);
    EXPECT_FALSE(task.running());
    EXPECT_EQ(sprite.color.r, 0.0f) << "a zero duration ends without dividing by it";
}

// --- MoveWithFixedTime, Jump, DoShake

TEST_F(ActionsTest, FixedTimeMoveAdvancesByTheFixedStepPerFrameAndFinishesEarlyAtHighFrameRates) {
    tp::GameObject& object = engine.createObject("Mover");
    // A frame is shorter than the fixed step of 0.02 s that the move adds on each frame, which is
    // why it gets ahead of game time.
    const float frame = 1.0f / 64; // above the 50 Hz physics rate
    tp::SequenceHandle task =
        startAfterFrame(frame, Actions::MoveWithFixedTime(object, {10, 0, 0}, 0.2f));
    EXPECT_NEAR(object.transform().localPosition().x, 1.0f, 1e-5f) << "0.02 / 0.2 of the way";
    int32_t steps = 1;
    // The limit of 20 keeps a task that does not end from hanging the test.
    while (task.running() && steps < 20) {
        engine.runFrame(frame);
        ++steps;
    }
    EXPECT_EQ(object.transform().localPosition(), Vec3(10, 0, 0));
    // Ten steps of 0.02 cover 0.2. The two extra steps allow for rounding in the sum and for the
    // step in which the task ends.
    EXPECT_LE(steps, 12);
    // At most 11 frames follow the first step, and 11 / 64 is about 0.172 s.
    EXPECT_LT((steps - 1) * frame, 0.2f) << "sooner than its duration of game time";
}

TEST_F(ActionsTest, JumpFollowsASineArcAboveTheLineAndLandsExactly) {
    // Both functions have to follow the same path, so they share one set of expectations.
    for (bool jumpTo : {false, true}) {
        SCOPED_TRACE(jumpTo ? "JumpTo" : "Jump");
        tp::GameObject& object = engine.createObject("Bear");
        const Vec3 from{0, 0, 0}, to{4, 0, 8};
        tp::Sequence jump = jumpTo ? Actions::JumpTo(object.transform(), from, to, 1.0f, 2.0f)
                                   : Actions::Jump(object.transform(), from, to, 1.0f, 2.0f);
        tp::SequenceHandle task = startAfterFrame(0.25f, std::move(jump));
        // The arc adds height * sin(pi * progress) to the straight line. A quarter of the way that
        // is 2 * sin(45 degrees), about 1.414, and half way it is the full height of 2.
        const float rise = 2.0f * std::sin(3.14159265f * 0.25f);
        tp::expectations::expectNear({1, rise, 2}, object.transform().localPosition(), 1e-5f);
        engine.runFrame(0.25f);
        tp::expectations::expectNear({2, 2, 4}, object.transform().localPosition(), 1e-5f);
        frames(2, 0.25f);
        // Exact although the sine of a rounded pi is not exactly 0, so the landing point cannot
        // come from the arc formula alone.
        EXPECT_EQ(object.transform().localPosition(), to);
        engine.runFrame(0.25f);
        EXPECT_FALSE(task.running());
    }
}

TEST_F(ActionsTest, JumpWithNoHeightIsAPlainMove) {
    tp::GameObject& object = engine.createObject("Bear");
    // A jump of 0.125 s at 1/64 s per frame has 8 steps, matching the loop. With start and end at
    // the same height, y must stay exactly 1 throughout.
    startAfterFrame(1.0f / 64, Actions::Jump(object.transform(), {0, 1, 0}, {8, 1, 0}, 0.125f, 0));
    for (int32_t step = 1; step <= 8; ++step) {
        EXPECT_EQ(object.transform().localPosition().y, 1.0f) << "step " << step;
        engine.runFrame(1.0f / 64);
    }
    EXPECT_EQ(object.transform().localPosition(), Vec3(8, 1, 0));
}

TEST_F(ActionsTest, AJumpOvershotByALongFrameLandsOnTheEndNotAboveIt) {
    // 0.25 s into a 0.1 s jump the progress is 2.5, where the sine of the unclamped progress is
    // at its top; the jump must still land.
    tp::GameObject& object = engine.createObject("Bear");
    tp::SequenceHandle task =
        startAfterFrame(0.25f, Actions::Jump(object.transform(), {0, 0, 0}, {1, 0, 0}, 0.1f, 3.0f));
    // With unclamped progress the sine term would add the whole height, leaving the object at y =
    // 3.
    EXPECT_EQ(object.transform().localPosition(), Vec3(1, 0, 0));
    engine.runFrame(0.25f);
    EXPECT_FALSE(task.running());
}

TEST_F(ActionsTest, ShakeReplacesXAndYWithDampedNoiseThenRestoresThePosition) {
    tp::GameObject& parent = engine.createObject("Rig");
    tp::GameObject& camera = engine.createObject("Camera", &parent);
    camera.transform().setLocalPosition({3, 4, -10});
    const float duration = 1.0f, magnitude = 0.5f, speed = 4.0f;

    tp::seedProcessRandom(77);
    // A second generator with the same seed predicts the offset the shake draws. This works only
    // while that draw is the first one taken after seeding and uses the same range.
    tp::Random same(77);
    const float randomStart = same.range(-1000.0f, 1000.0f);
    auto expectedAt = [&](float elapsed) {
        const float p = elapsed / duration;
        // Full strength for the first half, then a straight fall to zero: at 0.75 the damper is 1
        // - (1.5 - 1) = 0.5.
        const float damper = 1.0f - std::clamp(2.0f * p - 1.0f, 0.0f, 1.0f);
        // The sum is made in float and widened afterwards. The checks below use exact equality, so
        // summing in double could break them in the last digits.
        const auto a = static_cast<double>(randomStart + p * speed);
        // Noise from 0 to 1 is mapped onto -1 to 1. The two axes read the noise along different
        // coordinates, so x and y move apart, while z keeps its -10.
        return Vec3((2 * Util::Noise::GetNoise(a, 0, 0) - 1) * damper * magnitude,
                    (2 * Util::Noise::GetNoise(0, a, 0) - 1) * damper * magnitude, -10);
    };

    tp::SequenceHandle task =
        startAfterFrame(0.25f, Actions::DoShake(camera, duration, magnitude, speed));
    EXPECT_EQ(camera.transform().localPosition(), expectedAt(0.25f));
    engine.runFrame(0.25f);
    EXPECT_EQ(camera.transform().localPosition(), expectedAt(0.5f));
    engine.runFrame(0.25f);
    const Vec3 fading = camera.transform().localPosition();
    EXPECT_EQ(fading, expectedAt(0.75f)) << "half strength three quarters in";
    // Half of the magnitude of 0.5, with a little slack for rounding.
    EXPECT_LE(std::abs(fading.x), 0.25f * 1.0001f);
    engine.runFrame(0.25f);
    // The noise replaces x and y and is not added to them, so with no strength left the camera
    // sits at 0, 0 and not at its old 3, 4. The restore comes one frame later.
    EXPECT_EQ(camera.transform().localPosition(), Vec3(0, 0, -10)) << "no strength left at the end";
    engine.runFrame(0.25f);
    EXPECT_EQ(camera.transform().localPosition(), Vec3(3, 4, -10)) << "put back exactly";
    EXPECT_TRUE(task.running());
    engine.runFrame(0.25f);
    EXPECT_FALSE(task.running()) << "ends one frame after restoring";
}

TEST_F(ActionsTest, ShakeOfNoDurationOnlyRestores) {
    tp::GameObject& camera = engine.createObject("Camera");
    camera.transform().setLocalPosition({3, 4, 5});
    // With no duration there is no shaking step: the first step already does the restore, and the
    // next one ends the task.
    tp::SequenceHandle task = startAfterFrame(0.25f, Actions::DoShake(camera, 0, 1, 1));
    EXPECT_EQ(camera.transform().localPosition(), Vec3(3, 4, 5));
    engine.runFrame(0.25f);
    EXPECT_FALSE(task.running());
}

// --- rotations

TEST_F(ActionsTest, RotationTasksEndOnTheirTargets) {
    tp::GameObject& parent = engine.createObject("Parent");
    // The turned parent makes local and world rotation differ, so reading the angles in the wrong
    // space would fail.
    parent.transform().setEulerAngles({0, 90, 0});
    tp::GameObject& object = engine.createObject("Dial", &parent);

    // The form that takes angles turns in local space, so the result is read from the local
    // angles.
    tp::SequenceHandle task =
        startAfterFrame(0.25f, Actions::RotateTo(object, Vec3(0, 0, 60), 1.0f));
    frames(3, 0.25f);
    tp::expectations::expectSameAngles({0, 0, 60}, object.transform().localEulerAngles(), 1e-3f);
    engine.runFrame(0.25f);
    EXPECT_FALSE(task.running());

    const tp::Quat world = tp::eulerToQuat({30, 0, 0});
    // The form that takes a quaternion aims at a world rotation, so here the world angles are
    // compared.
    task = startAfterFrame(0.25f, Actions::RotateTo(object, world, 0.5f));
    engine.runFrame(0.25f);
    tp::expectations::expectSameAngles({30, 0, 0}, object.transform().eulerAngles(), 1e-3f);

    object.transform().setRotation(tp::eulerToQuat({0, 10, 0}));
    task = startAfterFrame(0.25f, Actions::RotateBy(object, Vec3(0, 80, 0), 0.5f));
    // RotateBy adds to the rotation it starts from: half of 80 on top of 10 gives 50, and the end
    // is 90.
    tp::expectations::expectSameAngles({0, 50, 0}, object.transform().eulerAngles(), 1e-3f);
    engine.runFrame(0.25f);
    tp::expectations::expectSameAngles({0, 90, 0}, object.transform().eulerAngles(), 1e-3f);
    engine.runFrame(0.25f);
    EXPECT_FALSE(task.running());
}

TEST_F(ActionsTest, RotateAlwaysTurnsAboutItsOwnAxisUntilStopped) {
    tp::GameObject& object = engine.createObject("Fan");
    // Tilted so that the object's own Y axis no longer matches the world's, which lets the check
    // tell the two apart.
    object.transform().setEulerAngles({90, 0, 0});
    tp::SequenceHandle task = startAfterFrame(0.25f, Actions::RotateAlways(object, {0, 1, 0}, 90));
    frames(3, 0.25f);
    // Four steps of 0.25 s at 90 degrees per second make a quarter turn. Multiplying it on the
    // right of the starting rotation applies it about the object's own axis.
    const tp::Quat expected = tp::eulerToQuat({90, 0, 0}) * tp::angleAxis(90, {0, 1, 0});
    EXPECT_LT(tp::angleBetween(expected, object.transform().rotation()), 1e-2f);
    runner->stopSequence(task);
    // The task has no end of its own, so stopSequence has to end it. The rotation is recorded
    // after the stop and must then stay exactly the same.
    const tp::Quat stopped = object.transform().rotation();
    frames(2, 0.25f);
    EXPECT_EQ(object.transform().rotation(), stopped);
}

TEST_F(ActionsTest, RotateAgainstTargetTurnsOnlyAboutZAndIgnoresACoincidentTarget) {
    tp::GameObject& arrow = engine.createObject("Arrow");
    tp::GameObject& target = engine.createObject("Target");
    target.transform().setPosition({3, 3, 0});
    engine.runFrame(0.25f); // 8 x 0.25 s: a full turn in one call
    Actions::RotateAgainstTarget(arrow, target);
    const tp::Quat q = arrow.transform().rotation();
    // With x and y at zero the quaternion is a pure turn about Z, and z and w alone must make up
    // its unit length.
    EXPECT_NEAR(q.x, 0, 1e-6f);
    EXPECT_NEAR(q.y, 0, 1e-6f);
    EXPECT_NEAR(q.z * q.z + q.w * q.w, 1, 1e-5f);

    // Two objects at the same point give no direction to turn to, so the call must leave the
    // rotation exactly as it was.
    target.transform().setPosition(arrow.transform().position());
    Actions::RotateAgainstTarget(arrow, target);
    EXPECT_EQ(arrow.transform().rotation(), q);
}

} // namespace
} // namespace framework::utilities_tests
