// Tweens of values under test: get and set, fade and fill, and a component's end.
#include "tween_fixture.h"

#include <platform/tween/tweenable.h>

#include <tests/support/log_watch.h>

namespace tp {
namespace {

// Stands in for the canvas image of a later issue.
class Swatch final : public Component, public Fadeable, public Fillable {
public:
    float alpha() const override { return alpha_; }
    void setAlpha(float alpha) override { alpha_ = alpha; }
    float fillAmount() const override { return fill_; }
    void setFillAmount(float amount) override { fill_ = amount; }

private:
    float alpha_ = 1;
    float fill_ = 0;
};

// Implements neither Fadeable nor Fillable, so fade and fill find nothing on it to write to.
class Plain final : public Component {};

using ValueTweenTest = TweenTest;

TEST_F(ValueTweenTest, FloatColorAndVectorThroughGetAndSet) {
    GameObject& a = object();
    float volume = 0;
    Color tint{1, 1, 1, 1};
    Vec3 offset{0, 0, 0};
    // The getters and setters hold references to these locals, which therefore have to outlive
    // every frame the tweens run in.
    tween::tweenFloat(
        &a, [&] { return volume; }, [&](float v) { volume = v; }, 0.8f, 0.25f)
        .setEase(Ease::Linear);
    tween::tweenColor(
        &a, [&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0.5f, 1, 0}, 0.25f)
        .setEase(Ease::Linear);
    // With an empty first argument the tween is tied to no object and still runs to its end.
    tween::tweenVec3(
        {}, [&] { return offset; }, [&](Vec3 v) { offset = v; }, Vec3(2, 4, 6), 0.25f)
        .setEase(Ease::Linear);
    // Eight frames are half of the 0.25 s: volume is halfway from 0 to 0.8, green halfway from 1
    // to 0.5, hence 0.75.
    frames(8);
    EXPECT_NEAR(0.4f, volume, 1e-6f);
    EXPECT_NEAR(0.5f, tint.r, 1e-6f);
    EXPECT_NEAR(0.75f, tint.g, 1e-6f);
    EXPECT_NEAR(0.5f, tint.a, 1e-6f);
    expectNear({1, 2, 3}, offset);
    frames(8);
    // The end values are compared exactly: the last step has to land on the target itself, with no
    // rounding left over from interpolation.
    EXPECT_EQ(0.8f, volume);
    EXPECT_EQ((Color{0, 0.5f, 1, 0}), tint);
    EXPECT_EQ(Vec3(2, 4, 6), offset);
}

TEST_F(ValueTweenTest, FadeAndFillReachTheInterfaces) {
    GameObject& a = object();
    auto& swatch = a.addComponent<Swatch>();
    tween::fade(swatch, 0, 0.25f).setEase(Ease::Linear);
    // from() writes the start value at once, before any frame runs. Halfway is then 0.5 + (1 -
    // 0.5) / 2 = 0.75.
    tween::fill(swatch, 1, 0.25f).setEase(Ease::Linear).from(0.5f);
    EXPECT_EQ(0.5f, swatch.fillAmount());
    frames(8);
    EXPECT_NEAR(0.5f, swatch.alpha(), 1e-6f);
    EXPECT_NEAR(0.75f, swatch.fillAmount(), 1e-6f);
    frames(8);
    EXPECT_EQ(0, swatch.alpha());
    EXPECT_EQ(1, swatch.fillAmount());
}

TEST_F(ValueTweenTest, AComponentWithoutTheInterfaceGetsAnEmptyHandle) {
    GameObject& a = object();
    auto& plain = a.addComponent<Plain>();
    test_support::CapturedLog logged;
    EXPECT_FALSE(tween::fade(plain, 0, 0.25f).isPlaying());
    EXPECT_FALSE(tween::fill(plain, 1, 0.25f).isPlaying());
    EXPECT_EQ(0, tweens.runningCount());
    // An assertion that stops the test, since the next lines index both entries: the fade's error
    // first, then the fill's.
    ASSERT_EQ(logged.errors().size(), 2u);
    EXPECT_TRUE(logged.errors()[0].ends_with("on /target has no alpha to fade")) << logged.text();
    EXPECT_TRUE(logged.errors()[1].ends_with("on /target has no fill amount")) << logged.text();
}

TEST_F(ValueTweenTest, ATweenDiesWithTheComponentItWrites) {
    GameObject& a = object();
    auto* swatch = &a.addComponent<Swatch>();
    bool called = false;
    TweenHandle h = tween::fade(*swatch, 0, 0.25f).onComplete([&] { called = true; });
    frames(4);
    // A quarter of the way in, the handle has to report the end at once, with no frame run in
    // between.
    engine.destroy(swatch);
    EXPECT_FALSE(h.isPlaying());
    frames(20); // the component is freed at the end of the first of these
    // Twenty frames are more than the twelve the tween had left, so one still running would have
    // completed and set the flag.
    EXPECT_FALSE(called);
    EXPECT_EQ(0, tweens.runningCount());
}

TEST_F(ValueTweenTest, FromTakesOnlyAValueOfTheTweensKind) {
    GameObject& a = object();
    a.transform().setLocalScale(Vec3(3));
    Color tint{};
    // The start differs on each axis while the target is a single number, which all three axes
    // reach in the end.
    tween::scale(a.transform(), 1, 0.25f).from(Vec3(0.5f, 1, 2));
    EXPECT_EQ(Vec3(0.5f, 1, 2), a.transform().localScale());
    tween::tweenColor(
        &a, [&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0, 0, 0}, 0.25f)
        .from(1.0f); // a float is no colour: ignored (logged)
    EXPECT_EQ(Color{}, tint);
    frames(16);
    EXPECT_EQ(Vec3(1), a.transform().localScale());
    // The refused start value does not cancel the tween, which still runs to its target.
    EXPECT_EQ((Color{0, 0, 0, 0}), tint);
}

} // namespace
} // namespace tp
