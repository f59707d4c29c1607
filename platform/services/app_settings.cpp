// Reading the settings file, and its values checked by key and type.
#include <platform/core/json_scan.h>
#include <platform/services/app_settings.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

namespace tp {

namespace {
// Settings are a few flat tables; deeper is a broken file, not a setting.
constexpr int32_t kMaxSettingsDepth = 64;
} // namespace

// Turns a JSON file into settings that are looked up by dotted key and checked by type. The text
// is scanned, then parsed, and fromJson accepts the tree if its root is an object. Getters go
// through require, which walks the path with find; a missing key or wrong type ends in fail, which
// throws. One process-wide instance is read through appSettings and replaced whole by
// setAppSettings.
AppSettings AppSettings::fromFile(const std::filesystem::path& file) {
    const std::string source = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SettingsError(source + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // The parser's message quotes the text near the fault, which may be a secret: only the
    // place is named.
    if (const std::optional<JsonFault> fault = scanJson(text.str(), kMaxSettingsDepth)) {
        switch (fault->kind) {
        case JsonFault::Kind::NumberTooLarge:
            throw SettingsError(source + ": \"" + fault->path +
                                "\" is a number too large for a double");
        case JsonFault::Kind::TooDeep:
            throw SettingsError(source + ": is nested more than " +
                                std::to_string(kMaxSettingsDepth) + " levels deep");
        case JsonFault::Kind::Syntax:
            throw SettingsError(source + ": is not valid JSON");
        }
    }
    nlohmann::ordered_json values;
    // Text that passes the scan but not the parser ends in the same kind of error, so callers have
    // one exception type to handle for bad JSON.
    try {
        values = nlohmann::ordered_json::parse(text.str());
    } catch (const nlohmann::json::exception&) {
        throw SettingsError(source + ": is not valid JSON");
    }
    return fromJson(std::move(values), source);
}

AppSettings AppSettings::fromJson(nlohmann::ordered_json values, std::string source) {
    if (!values.is_object())
        throw SettingsError(source + ": is not a JSON object");
    AppSettings settings;
    settings.values_ = std::move(values);
    settings.source_ = std::move(source);
    settings.loaded_ = true;
    return settings;
}

// Walks one object level per dotted part. For "ads.app_key" the first dot is at 3, so "ads" is
// looked up, begin becomes 4, and "app_key" is the last part. A member whose own name contains a
// dot cannot be reached. The pointer refers into values_, so it lasts no longer than that tree.
const nlohmann::ordered_json* AppSettings::find(std::string_view key) const {
    const nlohmann::ordered_json* node = &values_;
    size_t begin = 0;
    while (true) {
        const size_t dot = key.find('.', begin);
        const std::string part(
            key.substr(begin, dot == std::string_view::npos ? dot : dot - begin));
        // A path that goes on through a text, number or array counts as missing, not as a wrong
        // type.
        if (!node->is_object())
            return nullptr;
        const auto it = node->find(part);
        if (it == node->end())
            return nullptr;
        node = &*it;
        if (dot == std::string_view::npos)
            return node;
        begin = dot + 1;
    }
}

void AppSettings::fail(std::string_view key, std::string_view problem) const {
    // Default settings hold an empty object, so each lookup fails as missing; this tells that case
    // from a key left out of a loaded file.
    if (!loaded_)
        throw SettingsError("no settings were loaded, so \"" + std::string(key) + "\" is missing");
    throw SettingsError(source_ + ": \"" + std::string(key) + "\" " + std::string(problem));
}

const nlohmann::ordered_json& AppSettings::require(std::string_view key) const {
    const auto* node = find(key);
    if (!node)
        fail(key, "is missing");
    return *node;
}

std::string AppSettings::getString(std::string_view key) const {
    const auto& node = require(key);
    if (!node.is_string())
        fail(key, "should be a text");
    return node.get<std::string>();
}

bool AppSettings::getBool(std::string_view key) const {
    const auto& node = require(key);
    if (!node.is_boolean())
        fail(key, "should be true or false");
    return node.get<bool>();
}

int64_t AppSettings::getInt(std::string_view key) const {
    const auto& node = require(key);
    // True for signed and unsigned integers alike; 3.0 is stored as a floating-point number and
    // refused.
    if (!node.is_number_integer())
        fail(key, "should be a whole number");
    // The parser stores non-negative integers as unsigned, so 9223372036854775808 passes the test
    // above but does not fit int64_t. Negative ones are stored signed and skip this test.
    if (node.is_number_unsigned() && node.get<uint64_t>() > uint64_t(INT64_MAX))
        fail(key, "is too large");
    return node.get<int64_t>();
}

std::vector<std::pair<std::string, std::string>>
AppSettings::getStringTable(std::string_view key) const {
    const auto& node = require(key);
    if (!node.is_object())
        fail(key, "should be an object of texts");
    std::vector<std::pair<std::string, std::string>> table;
    for (const auto& [name, value] : node.items()) {
        // Nothing is converted: one number among the texts fails the whole table, and the error
        // names that member by its full path. An empty object gives an empty table.
        if (!value.is_string())
            fail(std::string(key) + "." + name, "should be a text");
        table.emplace_back(name, value.get<std::string>());
    }
    return table;
}

// Tells presence, not type: a key holding null counts as present, yet the getters still throw for
// it.
bool AppSettings::has(std::string_view key) const {
    return find(key) != nullptr;
}

std::filesystem::path defaultSettingsFile(const std::filesystem::path& contentFolder) {
    return contentFolder / "settings.json";
}

namespace {

AppSettings& processSettings() {
    static AppSettings settings;
    return settings;
}

} // namespace

const AppSettings& appSettings() {
    return processSettings();
}

void setAppSettings(AppSettings settings) {
    processSettings() = std::move(settings);
}

} // namespace tp
