// The bear's controller: its taps, its two jumps, its landings and its death.
#pragma once

// The bear on every character model: reads taps, makes the first and the second jump (a
// physics impulse in the normal and perfect modes, a tween hop in the two speed modes), flips
// on the second jump, reacts to accepted landings and to death, and moves the tutorial on.

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>
#include <platform/physics/contacts.h>
#include <platform/tween/tween.h>

#include <cstdint>

namespace tp {
class Animator;
class Rigidbody;
} // namespace tp

namespace jumping {

class gameController;

class playerController final : public tp::Component, public tp::ContactListener {
public:
    static constexpr float kTweenJumpPower = 0.7f;

    bool isAlive = false;
    int32_t petNO = 9999;
    // Where a revive puts the bear back: the start, then every accepted landing.
    tp::Vec3 lastSuccessfulJumpPos{0, 0, 0};
    tp::Vec3 oriJumpPos{0, 0, 0};
    tp::Quat lastSuccessfulJumpRotation{1, 0, 0, 0};
    // Taps of the current tutorial jump, at most 2.
    int32_t tutorialJumpNum = 0;

    static void describe(tp::TypeDecl<playerController>& d);

    void start() override;
    void update() override;
    void onCollisionEnter(const tp::Collision& collision) override;

    // Reads this frame's tap and jumps.
    void ClickMove();
    // An accepted landing.
    void jumpOnNewStack();
    void finishjump();
    // Level start and retry: the jump length and animation speed of the mode.
    void resetJump();
    void dead();
    // Animation event at the end of "dead".
    void deadEnd();
    int32_t getTutorialJumpNum() const { return tutorialJumpNum; }
    void resteNormalJumpNum() { tapCount = 0; }

    int32_t taps() const { return tapCount; }
    float currentJumpDuration() const { return jumpDuration; }
    tp::Vec3 jumpStart() const { return jumpStartPos; }
    bool isTweenJumping() const { return jumpTween.isPlaying(); }

private:
    gameController* hubOrNull();
    // One tap that passed the input and interface tests.
    void takeTap(gameController& hub);
    void jumpImpulse(float base, float characterAdd);
    void markTryCharacterTried(gameController& hub);
    tp::Animator* animator() const;
    tp::Rigidbody* body() const;

    tp::TweenHandle jumpTween;
    tp::Handle<gameController> hub_;
    tp::Vec3 jumpStartPos{0, 0, 0};
    int32_t tapCount = 0; // since the feet last touched
    float jumpDuration = 1;
};

} // namespace jumping
