// The registered lookup of the jumping shops, with do-nothing hooks behind it.
#include <jumping/round/shop_hooks.h>

namespace jumping {

namespace {
ShopHooksLookup& lookup() {
    static ShopHooksLookup held;
    return held;
}
} // namespace

void setShopHooksLookup(ShopHooksLookup newLookup) {
    lookup() = std::move(newLookup);
}

ShopHooks& shopHooks() {
    static ShopHooks none;
    ShopHooks* found = lookup() ? lookup()() : nullptr;
    return found ? *found : none;
}

} // namespace jumping
