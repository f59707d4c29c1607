// The registered lookup of the kept service object; none when nothing was registered.
#include <jumping/round/hub_services.h>

namespace jumping {

namespace {
KeptServiceLookup& lookup() {
    static KeptServiceLookup held;
    return held;
}
} // namespace

void setKeptServiceLookup(KeptServiceLookup newLookup) {
    lookup() = std::move(newLookup);
}

tp::Handle<tp::Component> keptServiceObject() {
    return lookup() ? lookup()() : tp::Handle<tp::Component>{};
}

} // namespace jumping
