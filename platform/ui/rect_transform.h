// The placement of a canvas element inside its parent's rectangle. Layout (UiLayoutSystem)
// turns the declared anchors, pivot, position and size into the element's rectangle, writes
// the pivot's place into the object's Transform (canvas units under a screen canvas whose own
// transform maps them to pixels), and keeps the element's screen rectangle for hit tests.
#pragma once

#include <platform/camera/camera.h>
#include <platform/core/component.h>
#include <platform/core/transform.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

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

class RectTransform : public Component, public TransformWatcher {
public:
    ~RectTransform() override;

    static void describe(TypeDecl<RectTransform>& d);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 anchor) { change(anchorMin_, anchor); }
    void setAnchorMax(Vec2 anchor) { change(anchorMax_, anchor); }
    void setAnchors(Vec2 min, Vec2 max) {
        setAnchorMin(min);
        setAnchorMax(max);
    }
    void setPivot(Vec2 pivot) { change(pivot_, pivot); }
    void setAnchoredPosition(Vec2 position) { change(anchoredPosition_, position); }
    void setSizeDelta(Vec2 size) { change(sizeDelta_, size); }

    // The lower-left and upper-right corners relative to the anchors' corners.
    Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2(1, 1) - pivot_); }
    void setOffsetMin(Vec2 offset);
    void setOffsetMax(Vec2 offset);

    // Set by layout: the rectangle in the element's own units around its pivot, and the
    // bounding rectangle in screen pixels. Valid once the element has been laid out.
    const Rect& rect() const { return rect_; }
    Vec2 size() const { return rect_.size(); }
    const Rect& screenRect() const { return overridden_ ? override_ : placedScreenRect(); }
    bool laidOut() const { return laidOut_; }
    // The screen rectangle of the last placement, whatever setScreenRect wrote since. Worked
    // out when first read: a world canvas that moves every frame is projected only when drawn
    // or hit.
    const Rect& placedScreenRect() const {
        if (screenStale_)
            projectScreenRect();
        return screenRect_;
    }
    bool screenRectOverridden() const { return overridden_; }
    // Screen rectangles worked out so far, in every element.
    static uint64_t screenRectsWorkedOut();
    // How many times an object above an element was searched for an element to tell of a change.
    static uint64_t objectsAboveSearched();

    // Layout's side: places the pivot at `local` (xy, canvas units). A move of the transform
    // made since the last placement (a tween, game code) is taken into anchoredPosition first.
    void adoptTransformMoves();
    void place(Rect rect, Vec2 localPivot);
    // For a rect whose transform content or game code places (a world-space canvas).
    void placeFixed(Rect rect) {
        rect_ = rect;
        laidOut_ = true;
    }
    // The world matrix the element was placed with and the camera it shows through (none under
    // a screen canvas, whose world units are pixels).
    void setScreenPlacement(const Mat4& world, const ScreenProjection* projection);
    // Holds until the element is placed again (a scroll view moving its content between passes).
    void setScreenRect(const Rect& screen) {
        override_ = screen;
        overridden_ = true;
    }
    // Layout's side, for an element laid out in this very pass (a layout group's child, a screen
    // canvas): sets the declared placement without marking anything.
    void setPlacementForLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                               Vec2 sizeDelta) {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        pivot_ = pivot;
        anchoredPosition_ = anchoredPosition;
        sizeDelta_ = sizeDelta;
    }

    // Something this element's layout reads has changed: it and everything below it are laid
    // out again at the next pass, and each element above learns that something below it waits.
    void markLayoutDirty();
    bool layoutDirty() const { return dirty_ || moved_; }
    // Only the element's transform was written since the last pass, nothing else it reads.
    bool onlyTransformMoved() const { return moved_ && !dirty_; }
    bool subtreeLayoutDirty() const { return subtreeDirty_; }

    // What the layout pass keeps between passes so an unchanged subtree is passed over: the
    // canvas that laid the element out, where its subtree's draw items start (from its
    // parent's) and how many there are, and the parent and its matrix in it as last placed.
    struct LayoutCache {
        uint32_t canvasRecord = 0;
        uint32_t itemsOffset = 0;
        uint32_t itemsCount = 0;
        const RectTransform* placedIn = nullptr;
        Mat4 local{1.0f};
    };
    LayoutCache& layoutCache() { return cache_; }
    // The world matrix of the last placement.
    const Mat4& placedWorld() const { return world_; }
    void layoutDone() { dirty_ = moved_ = subtreeDirty_ = false; }

    void awake() override;
    void onFieldsWritten() override { markLayoutDirty(); }
    void transformChanged() override {
        if (placing_)
            return;
        moved_ = true;
        markAbove();
    }

private:
    // Bit for bit, as the transform compares: -0 over 0 is a change the dump shows.
    void change(Vec2& field, Vec2 value) {
        if (std::memcmp(&field, &value, sizeof(Vec2)) == 0)
            return;
        field = value;
        markLayoutDirty();
    }

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};

    void projectScreenRect() const;

    Rect rect_;
    Mat4 world_{1.0f};
    ScreenProjection projection_;
    bool projected_ = false; // through projection_, else world_ gives pixels
    mutable Rect screenRect_;
    mutable bool screenStale_ = false;
    Rect override_;
    bool overridden_ = false;
    Vec2 placedAt_{0, 0};
    uint32_t placedVersion_ = 0;
    bool laidOut_ = false;
    // Each element above learns that something below it waits.
    void markAbove();
    // The parent last found to hold no element, and its lastComponentAddition() then: a world
    // canvas on a unit is told of a move every frame, and the unit's list is long.
    const GameObject* plainParent_ = nullptr;
    uint64_t plainParentAdditions_ = 0;

    bool dirty_ = true; // a new element has never been laid out
    bool moved_ = false;
    bool subtreeDirty_ = false;
    bool placing_ = false; // the layout's own write of the transform marks nothing
    Transform* watched_ = nullptr;
    LayoutCache cache_;
};

// Marks the layout of the element `component` sits on (its own object's RectTransform), after
// a change of something the layout reads from it.
void markLayoutOf(const Component& component);

// Sets a field the layout reads and marks the owner's element when the value is new (bit for
// bit where it can be, as the transform compares: -0 over 0 is a change the dump shows).
template <class V>
void changeLayoutField(const Component& owner, V& field, const V& value) {
    if constexpr (std::is_trivially_copyable_v<V>) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0)
            return;
    } else if (field == value) {
        return;
    }
    field = value;
    markLayoutOf(owner);
}

} // namespace tp
