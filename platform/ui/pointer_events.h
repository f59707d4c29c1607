// Pointer events of canvas elements. The UiEventSystem sends each to the nearest component up
// the parent chain of the element under the pointer that implements the matching interface.
#pragma once

#include <platform/core/handle.h>
#include <platform/maths/types.h>

#include <cstdint>

namespace tp {

class GameObject;

struct PointerEventData {
    Vec2 position{0, 0};
    Vec2 delta{0, 0}; // movement since the last event of this pointer
    Vec2 pressPosition{0, 0};
    int32_t fingerId = 0;
    Handle<GameObject> pressed; // the object that took the press, if any
    Handle<GameObject> hit;     // the element the pointer is over now
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& event) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& event) = 0;
};

} // namespace tp
