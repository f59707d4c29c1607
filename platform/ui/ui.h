// The canvas UI: components, layout and pointer events.
#pragma once

#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>
#include <platform/ui/layout_group.h>
#include <platform/ui/pointer_events.h>
#include <platform/ui/rect_transform.h>
#include <platform/ui/scroll_rect.h>
#include <platform/ui/selectable.h>
#include <platform/ui/ui_event_system.h>
#include <platform/ui/ui_layout.h>

#include <cstdint>

namespace tp {

// Registers the canvas component types (and the camera's); safe to call twice.
void registerUi();
// Adds the layout and event systems; once per engine.
void installUi(Engine& engine);

// Whether the primary pointer (-1) or the touch with that id is over an element that takes
// rays; false with no engine or no event system.
bool pointerOverUi(int32_t fingerId = -1);
// The topmost element taking rays at a screen point; nullptr when none (or no event system).
GameObject* uiElementAt(Vec2 screen);

} // namespace tp
