// The one set of battle hooks, registered for the process.
#include <framework/services/battle_hooks.h>

#include <utility>

namespace framework {

namespace {

BattleHooks& registered() {
    static BattleHooks hooks;
    return hooks;
}

} // namespace

void BattleHooks::set(BattleHooks hooks) {
    registered() = std::move(hooks);
}

const BattleHooks& BattleHooks::current() {
    return registered();
}

} // namespace framework
