// The outside install-attribution service: named events, each with a JSON object of parameters.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace tp {

class AttributionService {
public:
    AttributionService() = default;
    virtual ~AttributionService() = default;
    AttributionService(const AttributionService&) = delete;
    AttributionService& operator=(const AttributionService&) = delete;

    virtual void sendEvent(const std::string& name, const nlohmann::json& parameters) = 0;
};

// The process's attribution service; HeadlessAttributionService unless a front end set another.
AttributionService& attributionService();
// nullptr goes back to the headless stand-in.
void setAttributionService(std::unique_ptr<AttributionService> service);

} // namespace tp
