// Level-milestone events: which are due, and sending them.
#include <framework/services/attribution_events.h>
#include <platform/services/attribution_service.h>

namespace framework {

// Compares a battle's level number with the configured milestone levels and sends one attribution
// event for each match. The component's fields hold the levels; SendMilestoneEvent copies them
// into a plain MilestoneLevels, so the matching in milestoneEventsFor needs neither a component
// nor the service. The same parameters go out with each event of a call.
std::vector<std::string> milestoneEventsFor(int32_t levelNo, const MilestoneLevels& levels) {
    std::vector<std::string> events;
    if (levelNo == levels.levelSendEventNum)
        events.emplace_back("Purpose_High_Finished");
    if (levelNo == levels.levelSendEventNumKo)
        events.emplace_back("Purpose_High_Finished_Ko");
    if (levelNo == levels.levelSendEventNumHighKo)
        events.emplace_back("Purpose_Most_High_Finished_Ko");
    const auto& asia = levels.levelSendEventNumAsia;
    // The index is unsigned, so it is tested before it is decremented: the loop visits size-1 down
    // to 0 without wrapping, and an empty list gives no pass. The suffix is the index, not the
    // level: with {20, 50, 20}, level 20 adds Asia2 and then Asia0.
    for (size_t i = asia.size(); i-- > 0;)
        if (levelNo == asia[i])
            events.push_back("Purpose_High_Finished_Asia" + std::to_string(i));
    return events;
}

nlohmann::json milestoneParameters() {
    return {{"purpose_high_quantity", "LEVEL_TUTORIAL_KEY"}};
}

void AttributionEvents::describe(tp::TypeDecl<AttributionEvents>& d) {
    using A = AttributionEvents;
    d.field("LevelSendEventNum", &A::LevelSendEventNum)
        .field("LevelSendEventNumKo", &A::LevelSendEventNumKo)
        .field("LevelSendEventNumHighKo", &A::LevelSendEventNumHighKo)
        .field("LevelSendEventNumAsia", &A::LevelSendEventNumAsia);
}

void AttributionEvents::awake() {
    if (!Instance)
        Instance = this;
}

void AttributionEvents::SendMilestoneEvent(int32_t levelNo) {
    const MilestoneLevels levels{LevelSendEventNum, LevelSendEventNumKo, LevelSendEventNumHighKo,
                                 LevelSendEventNumAsia};
    const nlohmann::json parameters = milestoneParameters();
    for (const std::string& event : milestoneEventsFor(levelNo, levels))
        tp::attributionService().sendEvent(event, parameters);
}

} // namespace framework
