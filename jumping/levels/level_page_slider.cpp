// Places the row of level pages at the animated page.
#include <jumping/levels/level_page_slider.h>
#include <platform/core/game_object.h>
#include <platform/ui/rect_transform.h>

namespace jumping {

// Turns the animated page number into a sideways shift of the page row; shownPage 1.5 at the
// default width puts the row at x = -1620.
void levelPageSlider::describe(tp::TypeDecl<levelPageSlider>& d) {
    d.field("pages", &levelPageSlider::pages)
        .field("shownPage", &levelPageSlider::shownPage)
        .field("pageWidth", &levelPageSlider::pageWidth);
}

void levelPageSlider::lateUpdate() {
    // Without a row or its rect, nothing moves.
    tp::GameObject* row = pages.get();
    if (auto* rect = row ? row->getComponent<tp::RectTransform>() : nullptr)
        rect->setAnchoredPosition({-shownPage * pageWidth, rect->anchoredPosition().y});
}

} // namespace jumping
