// The holder of a vertical scroll grid, moved to show an item at the top. Nothing in the games
// uses it; its panels are made in the content.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace tp {
class GameObject;
class RectTransform;
} // namespace tp

namespace framework {

class VerticalScrollGridLayoutGroup final : public tp::Component {
public:
    tp::Handle<tp::RectTransform> scrollPanel;
    tp::Handle<tp::GameObject> putItemsUnderThisObject; // the object of scrollPanel

    static void describe(tp::TypeDecl<VerticalScrollGridLayoutGroup>& d);

    // The holder's position becomes (its x, the item's y negated).
    void MoveTo(tp::GameObject& item);
};

} // namespace framework
