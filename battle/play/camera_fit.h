// The battle camera's fit of the arena's width to the screen, on plain numbers.
#pragma once

#include <platform/maths/types.h>

namespace battle {

// Half the arena width the view must show.
inline constexpr float kArenaHalfWidth = 12.24327f;

// The distance at which the horizontal view spans the arena's width; 0 for a zero-wide view.
float cameraFitDistance(float verticalFovDegrees, float aspect);

struct CameraFit {
    tp::Vec3 playPosition{0};
    tp::Vec3 preparationPosition{0}; // the same line, 10 % farther away
};

CameraFit fitCamera(float verticalFovDegrees, float aspect, float cameraX, tp::Vec3 playForward);

} // namespace battle
