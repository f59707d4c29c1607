// A canvas element's declared placement, and its offsets written back into size and position.
#include <platform/core/game_object.h>
#include <platform/core/transform.h>
#include <platform/ui/rect_transform.h>

#include <algorithm>

namespace tp {

// Keeps an element's declared placement, its Transform and its screen rectangle in step. Setters
// and outside transform writes raise dirty flags that climb the parent chain. A layout pass then
// calls adoptTransformMoves, which turns outside moves into anchoredPosition, before place
// overwrites the remembered position, and setScreenPlacement last. The screen rectangle is only
// marked stale there and is projected on the next read.
Rect Rect::intersect(const Rect& other) const {
    Rect r{glm::max(min, other.min), glm::min(max, other.max)};
    // Disjoint rectangles collapse to an empty one instead of an inverted one: x ranges 0..10 and
    // 20..30 give min 20 and max 10, and max is raised to 20.
    r.max = glm::max(r.max, r.min);
    return r;
}

namespace {

uint64_t screenRectsProjected = 0;
uint64_t objectsAboveSearchedCount = 0;

} // namespace

void RectTransform::describe(TypeDecl<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta_);
}

// Components go before the transform of their object, so the watched one is still there.
RectTransform::~RectTransform() {
    // Clears the slot only while it still holds this element, so a watcher set later is left in
    // place.
    if (watched_ && watched_->watcher() == this)
        watched_->setWatcher(nullptr);
}

void RectTransform::awake() {
    watched_ = &transform();
    watched_->setWatcher(this);
}

void RectTransform::markLayoutDirty() {
    dirty_ = true;
    markAbove();
}

void RectTransform::markAbove() {
    GameObject* parent = gameObject().parent();
    // Only an added component can give the same parent an element.
    if (!parent ||
        (parent == plainParent_ && parent->lastComponentAddition() == plainParentAdditions_))
        return;
    // Stops at the first element that knows already: everything above it knows too.
    for (GameObject* p = parent; p; p = p->parent()) {
        ++objectsAboveSearchedCount;
        RectTransform* above = p->getComponent<RectTransform>();
        if (!above) {
            // Only a direct parent without an element is remembered. A gap higher up ends the walk
            // too, but is searched for again next time.
            if (p == parent) {
                plainParent_ = parent;
                plainParentAdditions_ = parent->lastComponentAddition();
            }
            return;
        }
        if (above->subtreeDirty_)
            return;
        above->subtreeDirty_ = true;
    }
}

void markLayoutOf(const Component& component) {
    if (!component.hasGameObject())
        return;
    if (RectTransform* rect = component.gameObject().getComponent<RectTransform>())
        rect->markLayoutDirty();
}

// Moves the lower-left corner and leaves the upper-right where it was. With pivot 0.5, size 100
// and position 0 the offset is -50; setting -70 gives change -20, size 120 and position -10, so
// offsetMax stays 50.
void RectTransform::setOffsetMin(Vec2 offset) {
    const Vec2 change = offset - offsetMin();
    setSizeDelta(sizeDelta_ - change);
    setAnchoredPosition(anchoredPosition_ + change * (Vec2(1, 1) - pivot_));
}

void RectTransform::setOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    setSizeDelta(sizeDelta_ + change);
    setAnchoredPosition(anchoredPosition_ + change * pivot_);
}

// A transform at x 15 that was placed at 10 adds 5 to anchoredPosition. Updating placedAt_ keeps a
// second call before place from adding it again.
void RectTransform::adoptTransformMoves() {
    const Transform& t = transform();
    if (!laidOut_ || t.version() == placedVersion_)
        return;
    const Vec3 local = t.localPosition();
    anchoredPosition_ += Vec2(local.x, local.y) - placedAt_;
    placedAt_ = {local.x, local.y};
}

void RectTransform::place(Rect rect, Vec2 localPivot) {
    rect_ = rect;
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    if (!laidOut_ || local.x != localPivot.x || local.y != localPivot.y) {
        // Without this flag transformChanged would mark the element as moved by its own layout.
        placing_ = true;
        t.setLocalPosition({localPivot.x, localPivot.y, local.z});
        placing_ = false;
    }
    placedAt_ = localPivot;
    // Read after the write above, so that write is not later mistaken for an outside move.
    placedVersion_ = t.version();
    laidOut_ = true;
}

uint64_t RectTransform::screenRectsWorkedOut() {
    return screenRectsProjected;
}

uint64_t RectTransform::objectsAboveSearched() {
    return objectsAboveSearchedCount;
}

// Has to follow place, which changes rect_ without marking the screen rectangle stale. The
// projection is copied, so the pointer is not kept.
void RectTransform::setScreenPlacement(const Mat4& world, const ScreenProjection* projection) {
    world_ = world;
    projected_ = projection != nullptr;
    if (projection)
        projection_ = *projection;
    screenStale_ = true;
    overridden_ = false;
}

void RectTransform::projectScreenRect() const {
    const Rect& r = rect_;
    // All four corners are needed because rotation or perspective can make any of them the extreme
    // one.
    const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    Rect out{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vec2& c : corners) {
        Vec3 p = Vec3(world_ * Vec4(c.x, c.y, 0, 1));
        if (projected_)
            p = projection_.worldToScreenPoint(p);
        out.min = glm::min(out.min, Vec2(p.x, p.y));
        out.max = glm::max(out.max, Vec2(p.x, p.y));
    }
    screenRect_ = out;
    screenStale_ = false;
    ++screenRectsProjected;
}

} // namespace tp
