// The components only scenes carry, kept so that the scenes carrying them load and behave.

#include <battle/screens/scene_only_components.h>
#include <platform/camera/camera.h>
#include <platform/core/engine.h>
#include <platform/text/display_format.h>
#include <platform/ui/graphic.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace battle {

// Runs a set of independent scene components: a camera that orbits the tagged player, a painter
// that leaves copies of an object, a press indicator, a frame-rate label and a value smoother. The
// describe() functions bind content names to members, while the engine callbacks do the work from
// frame to frame. The smoother's update() must run before its static helper can move a value.
void CameraController2::describe(tp::TypeDecl<CameraController2>& d) {
    d.field("rotateSpeed", &CameraController2::rotateSpeed)
        .field("offsetDistance", &CameraController2::offsetDistance)
        .field("offsetHeight", &CameraController2::offsetHeight)
        .field("smoothing", &CameraController2::smoothing);
}

void CameraController2::start() {
    // Looked up only here: with no tagged object at start, update() returns early on each frame.
    target = engine().findWithTag("Player");
    if (!target)
        return;
    const tp::Vec3 at = target->transform().position();
    orbitOffset = at + tp::Vec3{0, offsetHeight, -offsetDistance};
    // Gives the first update() a position to ease from, before lateUpdate() has recorded one.
    smoothedPosition = orbitOffset;
}

void CameraController2::update() {
    tp::GameObject* followed = target.get();
    if (!followed)
        return;
    const tp::InputState& input = engine().input();
    if (input.keyWentDown("f"))
        isOrbiting = !isOrbiting;
    // Q wins when both keys are held.
    turnInput = input.keyHeld("q") ? -1.0f : input.keyHeld("e") ? 1.0f : 0.0f;
    const tp::Vec3 at = followed->transform().position();
    if (isOrbiting) {
        // Degrees per update about the vertical axis: input -1 with rotateSpeed 2 turns the offset
        // by -2 degrees.
        const tp::Quat turn =
            glm::angleAxis(glm::radians(turnInput * rotateSpeed), tp::Vec3{0, 1, 0});
        orbitOffset = turn * orbitOffset;
        // Share of the remaining way covered this frame: smoothing 5 at 0.02 s gives 0.1. The cap
        // at 1 stops a long frame from overshooting.
        const float k = std::clamp(smoothing * tp::Time::deltaTime(), 0.0f, 1.0f);
        transform().setPosition(smoothedPosition + (at + orbitOffset - smoothedPosition) * k);
    } else {
        // With orbiting off the camera holds its last recorded place and still turns to face the
        // target.
        transform().setPosition(smoothedPosition);
    }
    transform().lookAt(at);
}

void CameraController2::lateUpdate() {
    // Records where the camera ended this frame, which the next update() eases from.
    if (target)
        smoothedPosition = transform().position();
}

void TavikUVViews::describe(tp::TypeDecl<TavikUVViews>& d) {
    d.field("uvCam", &TavikUVViews::uvCam)
        .field("waxRollerLine", &TavikUVViews::waxRollerLine)
        .field("paintObj", &TavikUVViews::paintObj)
        .field("isStartNailCut", &TavikUVViews::isStartNailCut)
        .field("parent", &TavikUVViews::parent)
        .method("StartNailCutMechanics", &TavikUVViews::StartNailCutMechanics)
        .method("DisableAll", &TavikUVViews::DisableAll)
        .method("SetPaintObjScale", &TavikUVViews::SetPaintObjScale)
        .method("PaintNow", &TavikUVViews::PaintNow);
}

void TavikUVViews::DisableAll() {
    for (const auto* object : {&waxRollerLine, &paintObj})
        if (tp::GameObject* o = object->get())
            o->setActive(false);
}

void TavikUVViews::StartNailCutMechanics() {
    // Must come first: it hides the paint object too, which is then shown again.
    DisableAll();
    if (tp::GameObject* paint = paintObj.get())
        paint->setActive(true);
    isStartNailCut = true;
}

void TavikUVViews::SetPaintObjScale(tp::GameObject* source) {
    // Copies the local scale, so differing parents can still make the two sizes differ on screen.
    // A null on either side changes nothing.
    if (tp::GameObject* paint = paintObj.get(); paint && source)
        paint->transform().setLocalScale(source->transform().localScale());
}

void TavikUVViews::PaintNow() {
    tp::GameObject* paint = paintObj.get();
    if (!paint)
        return;
    // The copy takes the world pose of the original; the original stays the template for later
    // calls.
    engine().instantiate(*paint, paint->transform().position(), paint->transform().rotation(),
                         parent.get());
    // No sprite renderer draws the copies yet; the order is kept for when one does.
    ++paintOrder;
}

void TavikUVMechanics::describe(tp::TypeDecl<TavikUVMechanics>& d) {
    d.field("uVViews", &TavikUVMechanics::uVViews);
}

void TavikDirectionC::describe(tp::TypeDecl<TavikDirectionC>& d) {
    d.field("calculateNow", &TavikDirectionC::calculateNow)
        .field("A", &TavikDirectionC::A)
        .field("B", &TavikDirectionC::B)
        .field("deltaDist", &TavikDirectionC::deltaDist);
}

void TavikCustomButton::describe(tp::TypeDecl<TavikCustomButton>& d) {
    d.field("pointerDown", &TavikCustomButton::pointerDown).field("text", &TavikCustomButton::text);
}

void TavikCustomButton::onPointerDown(const tp::PointerEventData&) {
    if (text)
        text->setText("firing");
    pointerDown = true;
}

void TavikCustomButton::onPointerUp(const tp::PointerEventData&) {
    if (text)
        text->setText("not firing");
    pointerDown = false;
}

void TavikFPSDisplay::describe(tp::TypeDecl<TavikFPSDisplay>& d) {
    d.field("updateInterval", &TavikFPSDisplay::updateInterval)
        .field("showMedian", &TavikFPSDisplay::showMedian)
        .field("medianLearnrate", &TavikFPSDisplay::medianLearnrate)
        .method("ResetMedianAndAverage", &TavikFPSDisplay::ResetMedianAndAverage);
}

void TavikFPSDisplay::start() {
    label = gameObject().getComponent<tp::Text>();
    timeLeft = updateInterval;
}

void TavikFPSDisplay::update() {
    const float dt = tp::Time::deltaTime();
    // A zero-length frame would divide by zero below, so it is left out of the window altogether.
    if (dt <= 0)
        return;
    timeLeft -= dt;
    // Sums one rate per frame: time scale 1 over 0.02 s adds 50.
    accumulator += tp::Time::timeScale() / dt;
    ++frames;
    if (timeLeft > 0)
        return;
    // The mean of the per-frame rates; frames is at least 1 here.
    currentFps = accumulator / static_cast<float>(frames);
    average += (std::abs(currentFps) - average) * 0.1f;
    // The median creeps towards the reading by a share of the average, never past it. A first
    // reading of 60 makes the average 6, so at rate 0.05 the median moves to 0.3.
    const float step = std::min(average * medianLearnrate, std::abs(currentFps - median));
    median += currentFps > median ? step : -step;
    const float shown = showMedian ? median : currentFps;
    // Zero is skipped because the milliseconds are 1000 / shown; 50 reads as "50.00 FPS (20.0
    // ms)".
    if (label && shown != 0)
        label->setText(tp::formatFixed(shown, 2) + " FPS (" + tp::formatFixed(1000 / shown, 1) +
                       " ms)");
    accumulator = 0;
    frames = 0;
    timeLeft = updateInterval;
}

void TavikFPSDisplay::ResetMedianAndAverage() {
    // The running window and the current reading are kept, so the median climbs again from zero in
    // small steps.
    median = 0;
    average = 0;
}

void TavikSmoothTransaction::SmoothTransactionFloatLerpUpdate(float target, float speed,
                                                              float& value) {
    // From 0 towards 10 with speed 5 and a 0.02 s frame, the value becomes 1. While frameTime is
    // still 0 it stays put.
    value += (target - value) * std::clamp(frameTime * speed, 0.0f, 1.0f);
}

void TavikSmoothTransaction::update() {
    frameTime = tp::Time::deltaTime();
}

} // namespace battle
