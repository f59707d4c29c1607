// Deployment settings (ad key, placements, addresses) read from a JSON object, so none of them
// is compiled in. Errors name the file and the key, never a value: some values are secrets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tp {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AppSettings {
public:
    // No settings: every getter reports that none were loaded.
    AppSettings() = default;

    // Throws SettingsError when the file is unreadable, is not JSON or is not an object.
    static AppSettings fromFile(const std::filesystem::path& file);
    // source names the settings in error messages.
    static AppSettings fromJson(nlohmann::ordered_json values, std::string source);

    // Keys are paths through nested objects: "ads.app_key". A missing key or a value of
    // another type throws SettingsError.
    std::string getString(std::string_view key) const;
    bool getBool(std::string_view key) const;
    int64_t getInt(std::string_view key) const;
    // An object whose every member is a text, in file order.
    std::vector<std::pair<std::string, std::string>> getStringTable(std::string_view key) const;
    bool has(std::string_view key) const;

    const std::string& source() const { return source_; }
    bool loaded() const { return loaded_; }

private:
    const nlohmann::ordered_json& require(std::string_view key) const;
    const nlohmann::ordered_json* find(std::string_view key) const;
    [[noreturn]] void fail(std::string_view key, std::string_view problem) const;

    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    std::string source_ = "settings";
    bool loaded_ = false;
};

// content/settings.json beside the scenes; --settings FILE replaces it.
std::filesystem::path defaultSettingsFile(const std::filesystem::path& contentFolder);

// The settings of the process; empty until the application sets them at start. They stay
// across restarts of the application (they are deployment, not game state).
const AppSettings& appSettings();
void setAppSettings(AppSettings settings);

} // namespace tp
