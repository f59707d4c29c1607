// A label that shows the level as the menu page does ("LEVEL 7"), written when it starts.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace tp {
class Text;
}

namespace battle {

class LevelNumberLabel final : public tp::Component {
public:
    tp::Handle<tp::Text> label;

    static void describe(tp::TypeDecl<LevelNumberLabel>& d);
    void start() override;
};

} // namespace battle
