// The OK button of an unlock card: the card goes, and with the last one the dimmed background
// and the particles of the celebration.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>

namespace jumping {

class unlockCardCloser final : public tp::Component {
public:
    static void describe(tp::TypeDecl<unlockCardCloser>& d);
    void closeCard();
};

} // namespace jumping
