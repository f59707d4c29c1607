// A canvas element's declared placement, and its offsets written back into size and position.
#include <platform/core/transform.h>
#include <platform/ui/rect_transform.h>

#include <algorithm>

namespace tp {

Rect Rect::intersect(const Rect& other) const {
    Rect r{glm::max(min, other.min), glm::min(max, other.max)};
    r.max = glm::max(r.max, r.min);
    return r;
}

void RectTransform::describe(TypeDecl<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::setOffsetMin(Vec2 offset) {
    const Vec2 change = offset - offsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (Vec2(1, 1) - pivot);
}

void RectTransform::setOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectTransform::adoptTransformMoves() {
    const Transform& t = transform();
    if (!laidOut_ || t.version() == placedVersion_)
        return;
    const Vec3 local = t.localPosition();
    anchoredPosition += Vec2(local.x, local.y) - placedAt_;
    placedAt_ = {local.x, local.y};
}

void RectTransform::place(Rect rect, Vec2 localPivot) {
    rect_ = rect;
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    if (!laidOut_ || local.x != localPivot.x || local.y != localPivot.y)
        t.setLocalPosition({localPivot.x, localPivot.y, local.z});
    placedAt_ = localPivot;
    placedVersion_ = t.version();
    laidOut_ = true;
}

} // namespace tp
