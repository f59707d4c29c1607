// The process's attribution service slot.
#include <platform/services/attribution_service.h>
#include <platform/services/headless_attribution_service.h>

namespace tp {

namespace {

// Holds one attribution service for the process, making the headless one whenever it is asked for
// and the slot is empty.
std::unique_ptr<AttributionService>& slot() {
    static std::unique_ptr<AttributionService> service;
    return service;
}

} // namespace

AttributionService& attributionService() {
    auto& service = slot();
    if (!service)
        service = std::make_unique<HeadlessAttributionService>();
    return *service;
}

// Destroys the previous service, so references obtained from it earlier must not be used
// afterwards.
void setAttributionService(std::unique_ptr<AttributionService> service) {
    slot() = std::move(service);
}

// Null when another kind of service is set.
HeadlessAttributionService* headlessAttributionService() {
    return dynamic_cast<HeadlessAttributionService*>(&attributionService());
}

} // namespace tp
