// A snapping carousel on a scroll view: items in a row or column at a fixed spacing, the item
// nearest the centre mark enlarged and reported, the list eased onto it when the finger lifts.
#pragma once

#include <platform/core/component.h>
#include <platform/core/event.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>
#include <platform/ui/named_enum.h>
#include <platform/ui/pointer_events.h>

#include <cstdint>
#include <span>
#include <vector>

namespace tp {
class Camera;
class GameObject;
class RectTransform;
} // namespace tp

namespace framework {

// Whether a list item shows through the camera beyond the screen's left or right edge by more
// than margin pixels; both snapping lists hide such items. An item the camera cannot place counts
// as on screen.
bool isPastScreenSides(const tp::GameObject& item, const tp::Camera* camera, float margin,
                       float screenWidth);

// Positions along the list are the anchored positions of the panel and the items, which are
// their local positions for items anchored at the panel's centre and a panel anchored at the
// list's: the layout keeps anchored positions even before it first reaches an element, so a
// list laid out at its wake, before any layout pass, keeps what it set.
class ScrollSnapLayoutGroup final : public tp::Component,
                                    public tp::BeginDragHandler,
                                    public tp::EndDragHandler {
public:
    enum class ScrollType : int32_t { Horizontal = 0, Verical = 1 };

    ScrollType scrollType = ScrollType::Horizontal;
    bool circular = false;
    bool rightCircular = false; // the curve bends toward +x
    float curveAmount = 35;     // sideways shift per item of distance from the centred item
    std::vector<tp::Handle<tp::GameObject>> items;
    float spacing = 150;
    float selectedSize = 2;
    float deselectedSize = 1;
    float offsetToHideItems = 50; // pixels beyond the screen's edges before an item is hidden
    // Scene data: the moving content that holds the items (and its object), the centre mark.
    tp::Handle<tp::RectTransform> scrollPanel;
    tp::Handle<tp::GameObject> putItemsUnderThisObject;
    tp::Handle<tp::GameObject> centerTransform;

    // The item last reported through OnSelect, and the centred item's index.
    tp::Handle<tp::GameObject> selectedObject;
    int32_t CURRENT_ITEM_IND = 0;
    // Raised when the centred item changes (the new one), once per change.
    tp::Event<tp::GameObject&> OnSelect;

    static void describe(tp::TypeDecl<ScrollSnapLayoutGroup>& d);

    void Initialize();
    void SetItems();
    void SetHorizontalSpacing();
    void SetVerticalSpacing();
    void SetHorizontalDistance();
    void SetVerticalDistance();
    int32_t GetItemCount() const;
    void RefreshList();
    // Applied at the next layout pass (the wake, or a change of spacing or axis).
    void MoveTo(tp::GameObject& item);
    bool IsOutOfScreen(const tp::GameObject& item) const;
    void LerpToItem(int32_t target);

    bool isReadyForSnapping() const { return isReady; }
    bool dragging() const { return isDragging; }

    void onBeginDrag(const tp::PointerEventData& event) override;
    void onEndDrag(const tp::PointerEventData& event) override;
    void awake() override;
    void update() override;

private:
    bool vertical() const { return scrollType == ScrollType::Verical; }
    int axis() const { return vertical() ? 1 : 0; }
    void layOut();
    void setSpacing(int axisIndex);
    void setDistance(int axisIndex);
    void applyScrollAxis();
    // False when the frame's update ended at an item it hid.
    bool snap(float dt);
    void bend(float dt);

    ScrollType appliedScrollType = ScrollType::Horizontal;
    std::vector<float> itemDistances;
    bool isDragging = false;
    bool isReady = false;
    int32_t itemStep = 0;
    int32_t selectedIndex = 0;
    float appliedSpacing = 0;
    tp::Handle<tp::Camera> viewCamera;
    tp::Vec3 panelStartPosition{0, 0, 0};
};

std::span<const char* const> enumNames(ScrollSnapLayoutGroup::ScrollType);

} // namespace framework

namespace tp {
template <>
struct FieldTraits<framework::ScrollSnapLayoutGroup::ScrollType>
    : NamedEnumTraits<framework::ScrollSnapLayoutGroup::ScrollType> {};
} // namespace tp
