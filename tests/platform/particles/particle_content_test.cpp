// Particle systems read from content under test: ranges, colour forms and broken values.
#include <platform/content/content_error.h>
#include <platform/content/object_builder.h>
#include <platform/core/game_object.h>
#include <platform/particles/particle_system.h>
#include <platform/particles/particles.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tp {
namespace {

// Wraps a bare set of ParticleSystem fields in a one-object template, builds it and hands back the
// root object. The tests write just the fields they care about, then read the component off that
// root or expect a ContentError to come out of the call. Particle registration comes before the
// build, and references are resolved after it. The caller owns the root and has to keep it while
// it uses the component pointer.
std::unique_ptr<GameObject> buildEffect(const Json& fields) {
    registerParticles();
    Json component = fields;
    component["type"] = "ParticleSystem";
    ObjectBuilder builder("templates/Effect.json", [](const std::string&) { return nullptr; });
    auto root =
        builder.build(Json{{"name", "Effect"}, {"components", Json::array({component})}}, "");
    builder.resolveReferences({root.get()});
    return root;
}

TEST(ParticleContentTest, RangesReadAsAConstantOrAMinMaxPair) {
    auto effect = buildEffect(Json::parse(R"({
        "startLifetime": 2,
        "startSpeed": {"min": 1, "max": 3},
        "startColor": "#FF000080",
        "startSize": {"min": 0.5, "max": 0.5},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0.25, "count": 12}]},
        "colorOverLifetime": {"enabled": true, "color": {
            "colorKeys": [{"color": "#00FF00", "time": 0}], "alphaKeys": [{"alpha": 0, "time": 1}]}},
        "material": "Sparks"
    })"));
    const auto* system = effect->getComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->startLifetime, FloatRange(2));
    EXPECT_EQ(system->startSpeed, FloatRange(1, 3));
    // A min/max pair with equal ends, here 0.5 and 0.5, must count as constant just like a bare
    // number.
    EXPECT_TRUE(system->startSize.isConstant());
    EXPECT_TRUE(system->startColor.isConstant());
    EXPECT_NEAR(system->startColor.min.a, 128.0f / 255, 1e-6);
    ASSERT_EQ(system->emission.bursts.size(), 1u);
    EXPECT_EQ(system->emission.bursts[0].count, 12);
    EXPECT_TRUE(system->colorOverLifetime.enabled);
    // One green key at time 0 holds up to time 1, where the alpha key gives 0; so colour and alpha
    // come from separate key lists.
    EXPECT_EQ(system->colorOverLifetime.color.evaluate(1), (Color{0, 1, 0, 0}));
    EXPECT_EQ(system->material, "Sparks");
}

TEST(ParticleContentTest, ColourRangesTakeEitherColourForm) {
    auto effect =
        buildEffect(Json::parse(R"({"startColor": {"min": [1, 0, 0, 1], "max": "#0000FFFF"}})"));
    const auto& range = effect->getComponent<ParticleSystem>()->startColor;
    EXPECT_EQ(range, ColorRange(Color{1, 0, 0, 1}, Color{0, 0, 1, 1}));
}

TEST(ParticleContentTest, BrokenValuesStopTheLoadNamingTheField) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"startLifetime": {"min": 1}})", "startLifetime"},
        {R"({"startSpeed": {"min": 1, "max": 2, "step": 3}})", "startSpeed"},
        {R"({"startColor": {"min": "red", "max": "#000000"}})", "startColor"},
        {R"({"startSize": "big"})", "startSize"},
        {R"({"duration": 0})", "duration"},
    };
    for (const auto& [json, field] : cases) {
        SCOPED_TRACE(json);
        try {
            buildEffect(Json::parse(json));
            // Reached only if the build threw nothing. Another exception type would pass the catch
            // below and fail the test too.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "templates/Effect.json");
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace tp
