// A scroll view that the player drags, with inertia and an elastic edge.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/ui/named_enum.h>
#include <platform/ui/pointer_events.h>
#include <platform/ui/rect_transform.h>

#include <cstdint>
#include <span>

namespace tp {

enum class MovementType : int32_t { Unrestricted, Elastic, Clamped };
std::span<const char* const> enumNames(MovementType);
template <>
struct FieldTraits<MovementType> : NamedEnumTraits<MovementType> {};

// A scroll view: dragging moves the content's anchoredPosition inside the viewport, which
// clips the content's hits (and drawing). After a release the content glides on (inertia),
// slowing by decelerationRate each second, and an elastic view springs back into its bounds.
class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    Handle<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;

    static void describe(TypeDecl<ScrollRect>& d);

    // The rect that clips the content; empty: the scroll view's own rect.
    const Handle<RectTransform>& viewport() const { return viewport_; }
    void setViewport(RectTransform* viewport) {
        changeLayoutField(*this, viewport_, Handle<RectTransform>(viewport));
    }
    RectTransform* viewRect() const;
    void onFieldsWritten() override { markLayoutOf(*this); }
    // Canvas units per second.
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;
    void lateUpdate() override;

private:
    // Pixels to canvas units of the content's parent.
    Vec2 toContentUnits(Vec2 pixels) const;
    // How far (canvas units) the content must move to sit within the viewport; zero if it does.
    Vec2 outOfBounds() const;
    Vec2 allowedAxes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
    void moveContent(Vec2 delta);

    Handle<RectTransform> viewport_;
    Vec2 velocity_{0, 0};
    bool dragging_ = false;
};

} // namespace tp
