// Shows the tutorial's hint objects by the bools of the animator on the same object: the child
// named like a bool is shown exactly while it is set.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>

#include <string>
#include <vector>

namespace battle {

class TutorialHintSwitch final : public tp::Component {
public:
    std::vector<std::string> hints{"archar", "sword", "move", "merge"};

    static void describe(tp::TypeDecl<TutorialHintSwitch>& d);
    void lateUpdate() override;
};

} // namespace battle
