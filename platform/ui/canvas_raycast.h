// A ray cast of one canvas: whether one of its elements takes the ray at a screen point.
#pragma once

#include <platform/maths/types.h>

#include <vector>

namespace tp {

class Canvas;
class Engine;
class GameObject;

// After a fresh layout: an element below `canvas` that takes rays covers the point. False with
// no event system running.
bool canvasTakesRayAt(const Canvas& canvas, Vec2 screen);

// Every element of every canvas that takes rays at the point, topmost first; empty with no
// event system running.
std::vector<GameObject*> uiElementsAt(Engine& engine, Vec2 screen);

} // namespace tp
