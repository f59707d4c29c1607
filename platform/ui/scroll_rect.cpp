// The scroll view's drag, its glide after a release and its spring back into bounds.
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/ui/scroll_rect.h>

#include <array>
#include <cmath>

namespace tp {

// Moves a scroll view's content by drag, glide and spring. Drag events arrive in pixels, become
// units of the content's parent and go through moveContent, which also feeds the velocity's later
// use in lateUpdate. While no drag is on, lateUpdate clamps, glides and springs back, in that
// order. Both paths measure the overshoot with outOfBounds, which compares screen rectangles and
// so relies on moveContent keeping the content's one current.
std::span<const char* const> enumNames(MovementType) {
    // The order must match the enumerators, since NamedEnumTraits uses the index as the value.
    static constexpr std::array<const char*, 3> names{"Unrestricted", "Elastic", "Clamped"};
    return names;
}

void ScrollRect::describe(TypeDecl<ScrollRect>& d) {
    d.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport_)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get())
        return v;
    return gameObject().getComponent<RectTransform>();
}

// At a parent scale of 2, 10 pixels become 5 units. An axis with zero scale gives 0 instead of a
// division by zero, and without a content parent the pixels pass through unchanged.
Vec2 ScrollRect::toContentUnits(Vec2 pixels) const {
    RectTransform* c = content.get();
    GameObject* parent = c ? c->gameObject().parent() : nullptr;
    if (!parent)
        return pixels;
    const Vec3 scale = parent->transform().lossyScale();
    return {scale.x != 0 ? pixels.x / scale.x : 0, scale.y != 0 ? pixels.y / scale.y : 0};
}

// The result is the correction to apply, not the overshoot, so its sign points back into bounds. A
// view at x 0..100 with content at 20..320 gives -20 pixels. Before both rectangles are laid out
// it is zero, and a locked axis reports zero too.
Vec2 ScrollRect::outOfBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v || !c->laidOut() || !v->laidOut())
        return {0, 0};
    const Rect& cr = c->screenRect();
    const Rect& vr = v->screenRect();
    Vec2 offset{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float room = vr.size()[axis] - cr.size()[axis];
        if (room >= 0) {
            // Content smaller than the view rests against its top (y) or left (x) edge.
            offset[axis] = axis == 1 ? vr.max.y - cr.max.y : vr.min.x - cr.min.x;
        } else if (cr.min[axis] > vr.min[axis]) {
            offset[axis] = vr.min[axis] - cr.min[axis];
        } else if (cr.max[axis] < vr.max[axis]) {
            offset[axis] = vr.max[axis] - cr.max[axis];
        }
    }
    return toContentUnits(offset) * allowedAxes();
}

void ScrollRect::moveContent(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c)
        return;
    // This only marks the layout dirty. The screen rectangle is shifted by hand below because a
    // clamped drag calls outOfBounds right after the move, before a pass has run.
    c->setAnchoredPosition(c->anchoredPosition() + delta * allowedAxes());
    // Keeps the cached screen rect in step until the next layout pass.
    Rect r = c->screenRect();
    const GameObject* parent = c->gameObject().parent();
    const Vec3 scale = parent ? parent->transform().lossyScale() : Vec3(1, 1, 1);
    const Vec2 pixels = delta * allowedAxes() * Vec2(scale.x, scale.y);
    r.min += pixels;
    r.max += pixels;
    c->setScreenRect(r);
}

void ScrollRect::onBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {0, 0};
}

void ScrollRect::onDrag(const PointerEventData& event) {
    if (!dragging_ || !isActiveAndEnabled())
        return;
    Vec2 delta = toContentUnits(event.delta);
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows the finger at half the speed.
        const Vec2 out = outOfBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (out[axis] != 0 && (delta[axis] > 0) == (out[axis] < 0))
                delta[axis] *= 0.5f;
    }
    moveContent(delta);
    if (movementType == MovementType::Clamped)
        moveContent(outOfBounds());
    const float dt = engine().time().unscaledDeltaTime;
    // Averages the new speed with the old to smooth uneven events: from rest, 10 units in 0.02 s
    // is 500 per second and stores 250, and the same again stores 375.
    if (dt > 0)
        velocity_ = velocity_ * 0.5f + (delta / dt) * 0.5f;
}

void ScrollRect::onEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia)
        velocity_ = {0, 0};
}

void ScrollRect::lateUpdate() {
    if (dragging_ || !content)
        return;
    const float dt = engine().time().unscaledDeltaTime;
    if (dt <= 0)
        return;
    // Measured once before gliding; the spring below uses this value, not one that includes this
    // frame's glide.
    Vec2 out = outOfBounds();
    if (movementType == MovementType::Clamped && (out.x != 0 || out.y != 0)) {
        moveContent(out);
        velocity_ = {0, 0};
        out = {0, 0};
    }
    if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
        // The power makes slowing independent of frame rate: two frames of 0.5 s multiply to the
        // same factor as one of 1 s.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_.x) < 1 && std::abs(velocity_.y) < 1)
            velocity_ = {0, 0};
        // Past an edge the spring alone moves that axis, so the glide does not work against it.
        if (movementType == MovementType::Elastic)
            for (int axis = 0; axis < 2; ++axis)
                if (out[axis] != 0)
                    velocity_[axis] = 0;
        moveContent(velocity_ * dt);
    }
    if (movementType == MovementType::Elastic && (out.x != 0 || out.y != 0)) {
        // Eases back over about `elasticity` seconds.
        const float step = elasticity > 0 ? std::min(1.0f, dt / elasticity) : 1.0f;
        Vec2 move = out * step;
        // Fractional steps would approach the edge without landing on it, so the last half unit is
        // taken whole.
        if (std::abs(out.x) < 0.5f && std::abs(out.y) < 0.5f)
            move = out;
        moveContent(move);
    }
}

} // namespace tp
