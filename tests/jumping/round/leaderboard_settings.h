// Settings naming the seven jumping leaderboards, for fixtures whose hub wakes (without them the
// hub logs that it posts nowhere).
#pragma once

#include <platform/services/app_settings.h>

#include <nlohmann/json.hpp>

namespace jumping::test {

// `settings` with the leaderboard table added under "games".
inline nlohmann::ordered_json
withTestLeaderboards(nlohmann::ordered_json settings = nlohmann::ordered_json::object()) {
    settings["games"]["jumping_leaderboards"] = {
        {"best_score", "best"},        {"plays", "plays"},
        {"levels_finished", "levels"}, {"normal_jumps", "normal"},
        {"perfect_jumps", "perfect"},  {"unlocked_characters", "unlocked"},
        {"total_score", "total"}};
    return settings;
}

// The process's settings for the life of a fixture.
struct TestLeaderboardSettings {
    TestLeaderboardSettings() {
        tp::setAppSettings(tp::AppSettings::fromJson(withTestLeaderboards(), "test settings"));
    }
    ~TestLeaderboardSettings() { tp::setAppSettings({}); }
    TestLeaderboardSettings(const TestLeaderboardSettings&) = delete;
    TestLeaderboardSettings& operator=(const TestLeaderboardSettings&) = delete;
};

} // namespace jumping::test
