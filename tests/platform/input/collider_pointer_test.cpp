// Presses on colliders under test: drag, release and click, misses, and canvases in front.
#include <platform/camera/camera.h>
#include <platform/input/collider_pointer.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>

#include <tests/platform/ui/ui_fixture.h>

#include <string>
#include <vector>

namespace tp {
namespace {

// Sends pointer events through the engine's input queue and logs the callbacks that reach a
// component on a box in the world. The fixture builds the camera and the box, and its helpers
// queue one event and then run frames, so a test reads as a gesture followed by a check of the
// log. The log keeps call order, which is part of what is checked.
class PressRecorder final : public Component, public ColliderPointerHandler {
public:
    void onPointerDownOnCollider() override { log.push_back("down"); }
    void onPointerDragOnCollider() override { log.push_back("drag"); }
    void onPointerUpOnCollider() override { log.push_back("up"); }
    void onPointerClickOnCollider() override { log.push_back("click"); }

    std::vector<std::string> log;
};

// A camera at the origin looking along +z at a box 10 units ahead, in the screen's centre.
class ColliderPointerTest : public ui_tests::UiTest {
protected:
    ColliderPointerTest() {
        // The component types are registered and the systems installed before the scene that
        // relies on them is built.
        registerPhysics();
        ComponentRegistry::instance().add<PressRecorder>("PressRecorder");
        installPhysics(engine);
        installColliderPointer(engine);

        GameObject& camera = engine.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<Camera>();

        GameObject& box = engine.createObject("Box");
        box.transform().setPosition({0, 0, 10});
        box.addComponent<BoxCollider>();
        recorder = &box.addComponent<PressRecorder>();
        frames();
    }

    // Queuing alone delivers nothing; the frame run afterwards handles the event, so the log is up
    // to date on return.
    void press(Vec2 at) {
        engine.input().queuePointer(PointerAction::Down, at);
        frames();
    }
    void moveTo(Vec2 at) {
        engine.input().queuePointer(PointerAction::Move, at);
        frames();
    }
    void release(Vec2 at) {
        engine.input().queuePointer(PointerAction::Up, at);
        frames();
    }

    const Vec2 centre{540, 960};
    const Vec2 corner{20, 20};
    PressRecorder* recorder = nullptr;
};

// One held frame in moveTo and two more give the three drags. There is no click, because the
// release is off the box.
TEST_F(ColliderPointerTest, PressedColliderGetsDragEveryFrameAndTheReleaseAnywhere) {
    press(centre);
    moveTo(corner); // off the collider: the drag still goes to the pressed object
    frames(2);
    release(corner);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "drag", "drag", "drag", "up"}));
}

TEST_F(ColliderPointerTest, ReleaseOverThePressedColliderIsAClick) {
    press(centre);
    release(centre);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "up", "click"}));
}

// A release over the box is not enough: the press must start there too.
TEST_F(ColliderPointerTest, PressBesideTheColliderReachesNothing) {
    press(corner);
    release(centre);
    EXPECT_TRUE(recorder->log.empty());
}

TEST_F(ColliderPointerTest, CanvasButtonInFrontBlocksTheColliderBehindIt) {
    Canvas& overlay = canvas();
    button(overlay.gameObject(), "Play", {0, 0}, {400, 400});
    frames();
    press(centre);
    release(centre);
    EXPECT_TRUE(recorder->log.empty());
    // The button's click shows that the press did arrive and was taken in front of the box.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(ColliderPointerTest, DisabledColliderTakesNoPress) {
    // Only the collider is switched off; the recorder stays enabled and could still log.
    recorder->gameObject().getComponent<BoxCollider>()->setEnabled(false);
    press(centre);
    release(centre);
    EXPECT_TRUE(recorder->log.empty());
}

} // namespace
} // namespace tp
