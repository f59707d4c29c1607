// The page-message relay the navigator adds to every battle page.
#pragma once

#include <platform/core/component.h>
#include <platform/core/methods.h>
#include <platform/core/type_decl.h>

namespace battle {

class UIPage final : public tp::Component {
public:
    static void describe(tp::TypeDecl<UIPage>&) {}

    // Tells the page it shows ("OnUIEnable").
    void start() override;
    // Forwards the close request ("OnUIDisabling") with its completion; false when no
    // component of the page received it.
    bool Hide(const tp::BoolCallback& completion) const;
};

} // namespace battle
