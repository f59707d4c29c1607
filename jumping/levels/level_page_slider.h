// Slides the level chooser's row of pages to the page its animator's curve says.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace jumping {

// The paging animations write `shownPage` (0 to 2, fractions between); the pages sit side by
// side under `pages`, one `pageWidth` apart.
class levelPageSlider final : public tp::Component {
public:
    tp::Handle<tp::GameObject> pages;
    float shownPage = 0;
    float pageWidth = 1080;

    static void describe(tp::TypeDecl<levelPageSlider>& d);
    void lateUpdate() override;
};

} // namespace jumping
