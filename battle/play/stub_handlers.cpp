// The giant's and the magic unit's attacks end in the frame they start.
#include <battle/play/stub_handlers.h>
#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_common_view.h>
#include <platform/core/log.h>

namespace battle {

namespace {

template <class T>
void describeStub(tp::TypeDecl<T>& d) {
    d.field("attackHandler", &T::attackHandler).field("targetOpponent", &T::targetOpponent);
}

// The attack ends in the frame it starts: no wait, no effect, no damage.
void endAtOnce(const tp::Component& stub, const tp::Handle<TavikAttackHandler>& loop) {
    if (TavikAttackHandler* handler = loop.get())
        handler->ShootDone();
    else
        tp::logError(tp::describeOwner(&stub) + ": no fight loop to end the attack");
}

} // namespace

void TavikGiantHandler::describe(tp::TypeDecl<TavikGiantHandler>& d) {
    describeStub(d);
}

void TavikGiantHandler::InitializeWeapon(TavikAttackHandler& handler) {
    attackHandler = &handler;
}

void TavikGiantHandler::Shoot(TavikCommonView* /*target*/) {
    endAtOnce(*this, attackHandler);
}

void TavikMagicHandler::describe(tp::TypeDecl<TavikMagicHandler>& d) {
    describeStub(d);
}

void TavikMagicHandler::InitializeWeapon(TavikAttackHandler& handler) {
    attackHandler = &handler;
}

void TavikMagicHandler::Shoot(TavikCommonView* /*target*/) {
    endAtOnce(*this, attackHandler);
}

} // namespace battle
