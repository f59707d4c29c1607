// A spawned food stack: swings on its arc about the hub's pivot until it reaches the centre
// line, and judges every touch of the bear (a landing on top, or a hit of the bear's body).
#pragma once

#include <platform/core/component.h>
#include <platform/core/game_object.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/physics/contacts.h>

#include <cstdint>
#include <string>

namespace jumping {

class gameController;
class playerController;

class stackController final : public tp::Component, public tp::ContactListener {
public:
    enum class StackStaus : int32_t { None = 0, Moving = 1, AutoStop = 2, TouchStop = 3 };

    bool isStackMoving = false;
    StackStaus currStatus = StackStaus::None;
    // True: starts at negative x and stops once x >= 0; false: the mirror.
    bool isCurrentStackDirection = false;
    // The stack below, against which the perfect test is made; empty for the first stack.
    tp::Handle<tp::GameObject> lastCompareStack;
    // Degrees per second about the vertical axis through the hub's pivot.
    float currentStackSpeed = 0;
    int32_t cakeScoreNum = 1;

    static void describe(tp::TypeDecl<stackController>& d);

    void start() override;
    void update() override;
    void onCollisionEnter(const tp::Collision& collision) override;

    // Writes "+points" on the stack's label.
    void showPerfectTxt(int32_t points);
    void showDoubleTxt(int32_t points);

    // One frame of the swing, by `frameTime` scaled seconds; the tests drive it directly.
    void swing(float frameTime);
    // The judgement of one touch: `ownIsMesh` tells whether this stack's collider is a mesh
    // collider, `otherTag` is the tag of the bear's collider and `bear` its controller.
    void judgeContact(bool ownIsMesh, const std::string& otherTag, playerController* bear);

private:
    gameController* hubOrNull();
    void landInLevelMode(playerController& bear);
    void landInNormalMode(playerController& bear);
    void landInTutorial(playerController& bear);
    void hitBody(playerController& bear);

    bool isLandable() const {
        return currStatus == StackStaus::Moving || currStatus == StackStaus::AutoStop;
    }
    bool isPerfect() const;
    void addToPerfectChain(gameController& hub);
    void breakChain(gameController& hub);
    void leaveMovingStacks(gameController& hub);
    void storeRevivePoint(playerController& bear) const;
    void setLabel(int32_t points);

    tp::Handle<gameController> hub_;
};

} // namespace jumping
