// The outcomes a scenario sets for the next videos the headless ad network shows.
#pragma once

#include <deque>
#include <optional>
#include <string_view>

namespace tp {

// What the outside ad service does with the next video it shows. The headless stand-in of the
// ad network takes these in order; scenario scripts queue them with "ad rewarded|closed|failed".
enum class AdOutcome { Rewarded, Closed, Failed };

class ScriptedAdOutcomes {
public:
    static ScriptedAdOutcomes& instance();

    void push(AdOutcome outcome) { queue_.push_back(outcome); }
    std::optional<AdOutcome> next();
    bool empty() const { return queue_.empty(); }
    void clear() { queue_.clear(); }

private:
    std::deque<AdOutcome> queue_;
};

std::optional<AdOutcome> parseAdOutcome(std::string_view text);
std::string_view adOutcomeName(AdOutcome outcome);

} // namespace tp
