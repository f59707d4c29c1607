// Relays the animation events of a unit's model to the unit.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>

#include <cstdint>

namespace battle {

class TavikCommonView;

class TavikAnimationTrigger final : public tp::Component {
public:
    tp::Handle<TavikCommonView> playerCommonView;

    static void describe(tp::TypeDecl<TavikAnimationTrigger>& d);

    void PlaySwordSlash(int32_t value);
    void InitalizeAnimation(TavikCommonView& view);
};

} // namespace battle
