// The spinners, the last motion's direction, gravity on a planet, the billboard and the fade value.
#include "utilities_fixture.h"

#include <framework/utilities/billboard.h>
#include <framework/utilities/character_movement.h>
#include <framework/utilities/fading.h>
#include <framework/utilities/gravity.h>
#include <framework/utilities/kinematic_velocity.h>
#include <framework/utilities/spinners.h>
#include <platform/camera/camera.h>
#include <platform/maths/rotation.h>

#include <tests/support/empty_scenes.h>
#include <tests/support/vector_expectations.h>

#include <functional>
#include <string>
#include <vector>

namespace framework::utilities_tests {
namespace {

using tp::Quat;
using tp::Vec3;
using tp::expectations::expectNear;

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class MotionTest : public UtilitiesTest {};

TEST_F(MotionTest, SpinnersTurnAboutTheirAxisInTheirFrame) {
    // One spinner to try. `add` is a function because each component is a different type, and
    // `world` tells whether the axis is fixed in the world or turns with the object.
    struct Case {
        std::string name;
        std::function<void(tp::GameObject&)> add;
        Vec3 axis;
        bool world;
    };
    const std::vector<Case> cases = {
        {"SimpleRotation",
         [](tp::GameObject& o) { o.addComponent<SimpleRotation>(); },
         {0, 0, 1},
         false},
        {"XRotation", [](tp::GameObject& o) { o.addComponent<XRotation>(); }, {1, 0, 0}, false},
        {"YRotation", [](tp::GameObject& o) { o.addComponent<YRotation>(); }, {0, 1, 0}, false},
        {"ZRotation self",
         [](tp::GameObject& o) { o.addComponent<ZRotation>().isSelf = true; },
         {0, 0, 1},
         false},
        {"ZRotation world",
         [](tp::GameObject& o) { o.addComponent<ZRotation>(); },
         {0, 0, 1},
         true},
    };
    // A tilt about two axes makes world and local turns differ. From an identity start both orders
    // of multiplication would give the same result and the test could not tell them apart.
    const Quat tilt = tp::eulerToQuat({40, 25, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tp::GameObject& object = engine.createObject(c.name);
        object.transform().setRotation(tilt);
        c.add(object);
        frames(3, 0.25f); // 20 degrees a second: 15 degrees
        const Quat turn = tp::angleAxis(15, c.axis);
        // The right-hand factor applies first. turn * tilt therefore turns the tilted object about
        // the world's axis, and tilt * turn turns it about its own.
        const Quat expected = c.world ? turn * tilt : tilt * turn;
        // Compares by angle with a small tolerance, since three separate steps gather rounding
        // that one 15 degree turn does not have.
        EXPECT_LT(tp::angleBetween(expected, object.transform().rotation()), 1e-2f);
        engine.destroy(&object);
    }
}

TEST_F(MotionTest, KinematicVelocityKeepsTheDirectionOfTheLastFramesMotion) {
    tp::GameObject& object = engine.createObject("Probe");
    // Away from the origin, so a probe that took zero as its previous position would report a
    // direction in its first frame.
    object.transform().setPosition({1, 1, 1});
    auto& probe = object.addComponent<KinematicVelocity>();
    engine.runFrame(0.25f);
    EXPECT_EQ(probe.velocity, Vec3(0, 0, 0));

    object.transform().setPosition({4, 5, 1});
    engine.runFrame(0.25f);
    // The move is (3, 4, 0) with length 5, which gives (0.6, 0.8, 0). The speed of 5 / 0.25 = 20
    // units a second is dropped and only the direction stays.
    expectNear({0.6f, 0.8f, 0}, probe.velocity, 1e-6f);
    engine.runFrame(0.25f);
    EXPECT_EQ(probe.velocity, Vec3(0, 0, 0)) << "no motion, no direction";

    // A frame of no game time is skipped rather than divided by.
    engine.setTimeScale(0);
    object.transform().setPosition({4, 5, -4});
    engine.runFrame(0.25f);
    EXPECT_EQ(probe.velocity, Vec3(0, 0, 0));
    engine.setTimeScale(1);
    object.transform().setPosition({4, 5, -11});
    engine.runFrame(0.25f);
    // The move made while time stood still and the one after it both go along -z, so the result is
    // the same whichever position the probe measured from.
    expectNear({0, 0, -1}, probe.velocity, 1e-6f);
}

TEST_F(MotionTest, GravityStandsTheObjectOnThePlanetAndTellsItsController) {
    tp::GameObject& planet = engine.createObject("Planet");
    // Off the origin, so that using the walker's position instead of its offset from the planet
    // would fail. The offset is (10, 0, 0), which makes up (1, 0, 0).
    planet.transform().setPosition({0, -10, 0});
    tp::GameObject& walker = engine.createObject("Walker");
    walker.transform().setPosition({10, -10, 0}); // on the planet's +x side
    // A starting turn, so the alignment has to work from a rotated object and not only from
    // identity.
    walker.transform().setRotation(tp::eulerToQuat({0, 30, 0}));
    auto& controller = walker.addComponent<CharacterMovement>();
    auto& gravity = walker.addComponent<Gravity>();
    gravity.planet = &planet;
    engine.runFrame(1.0f / 60);
    expectNear({1, 0, 0}, controller.gravityDirection(), 1e-6f);
    expectNear({1, 0, 0}, walker.transform().up(), 1e-5f);
}

TEST_F(MotionTest, GravitySkipsFramesWithoutPlanetOrController) {
    tp::GameObject& planet = engine.createObject("Planet");
    tp::GameObject& noController = engine.createObject("Floater");
    // Beside the planet, where standing on it would tip the object over to +x. An unchanged
    // rotation therefore shows that the frame was skipped.
    noController.transform().setPosition({5, 0, 0});
    noController.addComponent<Gravity>().planet = &planet;
    tp::GameObject& noPlanet = engine.createObject("Lost");
    noPlanet.transform().setPosition({5, 0, 0});
    auto& controller = noPlanet.addComponent<CharacterMovement>();
    noPlanet.addComponent<Gravity>();
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(noController.transform().rotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(noPlanet.transform().rotation(), Quat(1, 0, 0, 0));
    // The controller's initial direction. A tolerance of 0 asks for exactly that value, as nothing
    // may have written to it.
    expectNear({0, 1, 0}, controller.gravityDirection(), 0);
}

TEST_F(MotionTest, BillboardFacesTheMainCameraUpsideDown) {
    tp::GameObject& sign = engine.createObject("Sign");
    sign.transform().setPosition({0, 0, 5});
    sign.addComponent<Billboard>();
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(sign.transform().rotation(), Quat(1, 0, 0, 0)) << "no main camera: nothing to face";

    tp::GameObject& cameraObject = engine.createObject("Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 0, -5});
    cameraObject.addComponent<tp::Camera>();
    engine.runFrame(1.0f / 60);
    // From z = 5 the camera at z = -5 lies along -z. Facing it with up at -y is a half turn about
    // x from identity, not one about y, which would keep the sign upright.
    expectNear({0, 0, -1}, sign.transform().forward(), 1e-5f);
    expectNear({0, -1, 0}, sign.transform().up(), 1e-5f);
}

TEST(FadingTest, FadeValueMovesClampsAndFadesInAgainOnEverySceneLoad) {
    registerFrameworkUtilities();
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    tp::test_support::EmptyScenes scenes;
    tp::Engine engine(prefs, &scenes);
    engine.loadSceneNow(0);
    tp::GameObject& object = engine.createObject("Fader");
    // The reload below would otherwise destroy the fader along with its scene.
    engine.dontDestroyOnLoad(object);
    auto& fading = object.addComponent<Fading>();
    fading.fadeSpeed = 0.5f;

    engine.runFrame(0.25f);
    // The value starts at 1 and falls by 0.5 x 0.25 = 0.125 a frame.
    EXPECT_EQ(fading.alpha(), 0.875f);
    // Sets the direction and returns the fade speed, not the new value.
    EXPECT_EQ(fading.BeginFade(1), 0.5f);
    engine.runFrame(0.25f);
    // The frame before brought 0.875 back to 1. This one would reach 1.125 and meets the clamp.
    engine.runFrame(0.25f);
    EXPECT_EQ(fading.alpha(), 1.0f) << "clamped";

    engine.loadScene(0);
    engine.runFrame(0.25f);
    // The load turned the direction from 1 back to -1. It is applied at the end of the frame, so
    // the value only begins to fall in the next one.
    EXPECT_EQ(fading.direction(), -1);
    engine.runFrame(0.25f);
    EXPECT_EQ(fading.alpha(), 0.875f);

    engine.destroy(&object);
    engine.runFrame(0.25f);
    // The subscription must end with the component, or the load below would call into a destroyed
    // object.
    EXPECT_FALSE(engine.sceneLoaded.hasSubscribers());
    engine.loadScene(0);
    engine.runFrame(0.25f);
}

} // namespace
} // namespace framework::utilities_tests
