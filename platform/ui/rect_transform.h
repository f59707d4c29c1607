// The placement of a canvas element inside its parent's rectangle. Layout (UiLayoutSystem)
// turns the declared anchors, pivot, position and size into the element's rectangle, writes
// the pivot's place into the object's Transform (canvas units under a screen canvas whose own
// transform maps them to pixels), and keeps the element's screen rectangle for hit tests.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <cstdint>

namespace tp {

struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    Rect intersect(const Rect& other) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    static void describe(TypeDecl<RectTransform>& d);

    // The lower-left and upper-right corners relative to the anchors' corners.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1, 1) - pivot); }
    void setOffsetMin(Vec2 offset);
    void setOffsetMax(Vec2 offset);

    // Set by layout: the rectangle in the element's own units around its pivot, and the
    // bounding rectangle in screen pixels. Valid once the element has been laid out.
    const Rect& rect() const { return rect_; }
    Vec2 size() const { return rect_.size(); }
    const Rect& screenRect() const { return screenRect_; }
    bool laidOut() const { return laidOut_; }

    // Layout's side: places the pivot at `local` (xy, canvas units). A move of the transform
    // made since the last placement (a tween, game code) is taken into anchoredPosition first.
    void adoptTransformMoves();
    void place(Rect rect, Vec2 localPivot);
    // For a rect whose transform content or game code places (a world-space canvas).
    void placeFixed(Rect rect) {
        rect_ = rect;
        laidOut_ = true;
    }
    void setScreenRect(const Rect& screen) { screenRect_ = screen; }
    // The layout pass that last reached this element; an element not reached is not shown.
    uint64_t layoutPass() const { return layoutPass_; }
    void setLayoutPass(uint64_t pass) { layoutPass_ = pass; }

private:
    Rect rect_;
    Rect screenRect_;
    Vec2 placedAt_{0, 0};
    uint32_t placedVersion_ = 0;
    uint64_t layoutPass_ = 0;
    bool laidOut_ = false;
};

} // namespace tp
