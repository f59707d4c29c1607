// A component that classifies fast drags of the pointer as swipes in four directions.
#pragma once

#include <platform/core/component.h>
#include <platform/core/event.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <string>

namespace framework {

// Classifies a fast drag of the primary pointer as "right", "left", "up" or "down" and raises
// OnSwipe with the direction and two rotations for it. Does nothing while nobody listens.
class SwipeGesture : public tp::Component {
public:
    // (direction, first rotation, second rotation), rotations as Euler degrees.
    static tp::Event<const std::string&, tp::Vec3, tp::Vec3> OnSwipe;

    static void describe(tp::TypeDecl<SwipeGesture>&) {}

    void update() override;

private:
    void classify(tp::Vec2 delta, float speed);

    tp::Vec2 pressPosition{0, 0};
    tp::Vec2 releasePosition{0, 0};
    float pressTime = 0;
    float minSwipeSpeed = 500;   // pixels a second
    float minSwipeDistance = 20; // pixels
    tp::Vec2 rightDirection{1, 0};
    tp::Vec2 upDirection{0, 1};
    float swipeAngleRange = 45; // degrees
};

} // namespace framework
