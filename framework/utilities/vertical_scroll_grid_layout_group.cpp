// The holder of a vertical scroll grid.

#include <framework/utilities/vertical_scroll_grid_layout_group.h>
#include <platform/core/game_object.h>
#include <platform/core/transform.h>
#include <platform/ui/rect_transform.h>

namespace framework {

// Scrolls by moving the holder object and never the items. MoveTo works through
// putItemsUnderThisObject alone, and does nothing if the holder or the item has no RectTransform.
void VerticalScrollGridLayoutGroup::describe(tp::TypeDecl<VerticalScrollGridLayoutGroup>& d) {
    d.field("scrollPanel", &VerticalScrollGridLayoutGroup::scrollPanel)
        .field("putItemsUnderThisObject", &VerticalScrollGridLayoutGroup::putItemsUnderThisObject);
}

// Positions are anchored positions, as in the snap-scroll lists.
void VerticalScrollGridLayoutGroup::MoveTo(tp::GameObject& item) {
    tp::GameObject* holder = putItemsUnderThisObject.get();
    tp::RectTransform* holderRect = holder ? holder->getComponent<tp::RectTransform>() : nullptr;
    const tp::RectTransform* itemRect = item.getComponent<tp::RectTransform>();
    if (!holderRect || !itemRect)
        return;
    // Negating the item's y cancels its offset inside the holder: an item at y -300 puts the
    // holder at 300.
    holderRect->setAnchoredPosition(
        {holderRect->anchoredPosition().x, -itemRect->anchoredPosition().y});
    // Read after the move, so that flattening z writes back the new x and y.
    const tp::Vec3 local = holder->transform().localPosition();
    if (local.z != 0)
        holder->transform().setLocalPosition({local.x, local.y, 0});
}

} // namespace framework
