// Components only scenes carry, no code calls them: kept so that those scenes load and behave.
#pragma once

#include <platform/core/component.h>
#include <platform/core/game_object.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>
#include <platform/ui/pointer_events.h>

#include <cstdint>

namespace tp {
// Declares components whose public fields are filled from scene content through describe() and
// whose private fields carry state between engine callbacks. They work independently, except that
// one holds a handle to the paint component. Objects and labels are referred to by handles, which
// are tested before use because a scene may leave them empty. The value smoother is the odd one
// out: its state is static and shared by all callers.
class Camera;
class Text;
} // namespace tp

namespace battle {

// A developer follow camera: F toggles orbiting, Q and E turn it.
class CameraController2 final : public tp::Component {
public:
    // Degrees turned per update while Q or E is held.
    float rotateSpeed = 0;
    float offsetDistance = 0;
    float offsetHeight = 0;
    // Multiplied by the frame time to give the eased share; 0 leaves the camera where it is.
    float smoothing = 0;

    static void describe(tp::TypeDecl<CameraController2>& d);
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    tp::Handle<tp::GameObject> target;
    float turnInput = 0;
    // Turned in place by each orbiting update, so the angle reached is kept between frames.
    tp::Vec3 orbitOffset{0, 0, 0};
    bool isOrbiting = true;
    // Written by lateUpdate() and read by the next update().
    tp::Vec3 smoothedPosition{0, 0, 0};
};

class TavikUVViews final : public tp::Component {
public:
    tp::Handle<tp::Camera> uvCam;
    tp::Handle<tp::GameObject> waxRollerLine;
    tp::Handle<tp::GameObject> paintObj;
    // Set by StartNailCutMechanics(); DisableAll() does not clear it.
    bool isStartNailCut = false;
    tp::Handle<tp::GameObject> parent;

    static void describe(tp::TypeDecl<TavikUVViews>& d);
    void StartNailCutMechanics();
    void DisableAll();
    void SetPaintObjScale(tp::GameObject* source);
    // Leaves a copy of the paint object where it stands; each later copy draws above.
    void PaintNow();

    int32_t nextPaintOrder() const { return paintOrder; }

private:
    // Goes up by one per copy made; a call without a paint object leaves it alone.
    int32_t paintOrder = 0;
};

class TavikUVMechanics final : public tp::Component {
public:
    tp::Handle<TavikUVViews> uVViews;

    static void describe(tp::TypeDecl<TavikUVMechanics>& d);
};

// Has no state and overrides no callback, so it adds no behaviour to its object.
class TavikPathFollower final : public tp::Component {
public:
    static void describe(tp::TypeDecl<TavikPathFollower>&) {}
};

class TavikDirectionC final : public tp::Component {
public:
    bool calculateNow = false;
    tp::Handle<tp::GameObject> A;
    tp::Handle<tp::GameObject> B;
    float deltaDist = 0.5f;

    static void describe(tp::TypeDecl<TavikDirectionC>& d);
};

class TavikCustomButton final : public tp::Component,
                                public tp::PointerDownHandler,
                                public tp::PointerUpHandler {
public:
    // True from a press until the release callback arrives.
    bool pointerDown = false;
    tp::Handle<tp::Text> text;

    static void describe(tp::TypeDecl<TavikCustomButton>& d);
    void onPointerDown(const tp::PointerEventData& event) override;
    void onPointerUp(const tp::PointerEventData& event) override;
};

// A frame-rate label on its own object's text.
class TavikFPSDisplay final : public tp::Component {
public:
    float updateInterval = 0.5f;
    bool showMedian = false;
    // Largest median step, as a share of the average: 0.05 at an average of 60 allows 3 per
    // window.
    float medianLearnrate = 0.05f;

    static void describe(tp::TypeDecl<TavikFPSDisplay>& d);
    void start() override;
    void update() override;
    void ResetMedianAndAverage();

    float CurrentFPS() const { return currentFps; }
    float FPSMedian() const { return median; }
    float FPSAverage() const { return average; }

private:
    tp::Handle<tp::Text> label;
    // Sum of the per-frame rates in the current window, divided by frames when it closes.
    float accumulator = 0;
    int32_t frames = 0;
    // Time left in the window; refilled from updateInterval.
    float timeLeft = 0;
    float currentFps = 0;
    float median = 0;
    float average = 0;
};

class TavikSmoothTransaction final : public tp::Component {
public:
    static void describe(tp::TypeDecl<TavikSmoothTransaction>&) {}
    static void resetStatics() { frameTime = 0; }
    // value += (target - value) x clamp(last frame time x speed, 0, 1)
    static void SmoothTransactionFloatLerpUpdate(float target, float speed, float& value);
    void update() override;

private:
    // Shared by the whole process: a live component must keep updating it, and resetStatics() puts
    // it back to 0.
    static inline float frameTime = 0;
};

} // namespace battle
