// The giant's and the magic unit's weapons: an attack that ends at once, with no effect.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>

namespace battle {

class TavikAttackHandler;
class TavikCommonView;

class TavikGiantHandler final : public tp::Component {
public:
    tp::Handle<TavikAttackHandler> attackHandler;
    tp::Handle<TavikCommonView> targetOpponent;

    static void describe(tp::TypeDecl<TavikGiantHandler>& d);
    void InitializeWeapon(TavikAttackHandler& handler);
    void Shoot(TavikCommonView* target);
};

class TavikMagicHandler final : public tp::Component {
public:
    tp::Handle<TavikAttackHandler> attackHandler;
    tp::Handle<TavikCommonView> targetOpponent;

    static void describe(tp::TypeDecl<TavikMagicHandler>& d);
    void InitializeWeapon(TavikAttackHandler& handler);
    void Shoot(TavikCommonView* target);
};

} // namespace battle
