// The battle game's level-milestone events for the install-attribution service.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace framework {

struct MilestoneLevels {
    int32_t levelSendEventNum = 0;
    int32_t levelSendEventNumKo = 70;
    int32_t levelSendEventNumHighKo = 100;
    std::vector<int32_t> levelSendEventNumAsia;
};

// The events due at a level number, in sending order; several can be due at once, and none
// at most numbers. The Asian list is walked from its last entry down.
std::vector<std::string> milestoneEventsFor(int32_t levelNo, const MilestoneLevels& levels);

// Every milestone event carries this one entry; attribution peers read the literal value.
nlohmann::json milestoneParameters();

class AttributionEvents final : public tp::Component {
public:
    // The first one created; a destroyed one counts as none.
    static inline tp::Handle<AttributionEvents> Instance;

    int32_t LevelSendEventNum = 0;
    int32_t LevelSendEventNumKo = 70;
    int32_t LevelSendEventNumHighKo = 100;
    std::vector<int32_t> LevelSendEventNumAsia;

    static void describe(tp::TypeDecl<AttributionEvents>& d);
    static void resetStatics() { Instance = nullptr; }

    // levelNo: the battle's current level number, which the caller reads from its level
    // controller.
    void SendMilestoneEvent(int32_t levelNo);

    void awake() override;
};

} // namespace framework
