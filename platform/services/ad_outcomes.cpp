// The queue of ad outcomes a scenario set, taken in order.
#include <platform/services/ad_outcomes.h>

namespace tp {

// One process-wide queue hands out outcomes in the order they were pushed, each of them once, and
// gives nullopt when it runs dry. Two functions translate between outcomes and their words.
ScriptedAdOutcomes& ScriptedAdOutcomes::instance() {
    static ScriptedAdOutcomes outcomes;
    return outcomes;
}

std::optional<AdOutcome> ScriptedAdOutcomes::next() {
    if (queue_.empty())
        return std::nullopt;
    // Copied before the pop, which destroys the element that front refers to.
    const AdOutcome outcome = queue_.front();
    queue_.pop_front();
    return outcome;
}

std::optional<AdOutcome> parseAdOutcome(std::string_view text) {
    // The match is exact: "Rewarded" gives nullopt.
    if (text == "rewarded")
        return AdOutcome::Rewarded;
    if (text == "closed")
        return AdOutcome::Closed;
    if (text == "failed")
        return AdOutcome::Failed;
    return std::nullopt;
}

std::string_view adOutcomeName(AdOutcome outcome) {
    switch (outcome) {
    case AdOutcome::Rewarded:
        return "rewarded";
    case AdOutcome::Closed:
        return "closed";
    case AdOutcome::Failed:
        return "failed";
    }
    return "failed";
}

} // namespace tp
