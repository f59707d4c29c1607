// The attribution stand-in of headless runs and tests: a record of the events sent.
#pragma once

#include <platform/services/attribution_service.h>

#include <string>
#include <vector>

namespace tp {

// The record survives a new run of the application, as the outside service would keep it.
class HeadlessAttributionService final : public AttributionService {
public:
    struct SentEvent {
        std::string name;
        nlohmann::json parameters;
        bool operator==(const SentEvent&) const = default;
    };

    void sendEvent(const std::string& name, const nlohmann::json& parameters) override {
        sent_.push_back({name, parameters});
    }

    const std::vector<SentEvent>& sent() const { return sent_; }
    void clear() { sent_.clear(); }

private:
    std::vector<SentEvent> sent_;
};

// The stand-in in use, or nullptr when a front end set another service.
HeadlessAttributionService* headlessAttributionService();

} // namespace tp
