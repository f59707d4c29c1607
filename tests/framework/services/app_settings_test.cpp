// The deployment settings: typed values by key, and errors that never show a value.
#include <platform/services/app_settings.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Checks tp::AppSettings as loaded from files in the test's temporary folder or built from JSON in
// memory: lookups by dotted key, and the exact message of each failure. Failing calls go through
// errorOf, which turns a SettingsError into its text for comparison. The planted secrets must not
// appear in those messages, since they may end up in a log. The stream is a temporary, so the file
// is complete and closed before its path is returned.
std::filesystem::path writeFile(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The message of the SettingsError that call throws, or "" when it throws none.
template <class F>
std::string errorOf(F call) {
    // Any other exception type passes through and fails the test, so an error has to arrive as a
    // SettingsError.
    try {
        call();
    } catch (const tp::SettingsError& e) {
        return e.what();
    }
    return "";
}

TEST(AppSettings, ReadsTypedValuesByNestedKey) {
    const auto path = writeFile("settings.json", R"({"ads": {"app_key": "k-1", "on": true,
        "count": 3, "flags": {"b": "true", "a": "false"}}})");
    const auto settings = tp::AppSettings::fromFile(path);
    EXPECT_EQ(settings.getString("ads.app_key"), "k-1");
    EXPECT_TRUE(settings.getBool("ads.on"));
    EXPECT_EQ(settings.getInt("ads.count"), 3);
    const auto flags = settings.getStringTable("ads.flags");
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0].first, "b"); // file order
    EXPECT_EQ(flags[1].second, "false");
    EXPECT_TRUE(settings.has("ads"));
    // Going below a text value answers false instead of throwing.
    EXPECT_FALSE(settings.has("ads.app_key.more"));
}

TEST(AppSettings, ErrorsNameTheFileAndKeyButNeverTheValue) {
    const auto settings = tp::AppSettings::fromJson(
        {{"ads", {{"app_key", 41}, {"secret", "s3cr3t-value"}, {"flags", {{"x", 1}}}}}}, "s.json");
    // Each call asks for a type the value does not have, or for a key that is absent. For a table
    // the message names the member at fault, "ads.flags.x", and not just the table.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing", [&] { settings.getString("ads.placement"); },
         "s.json: \"ads.placement\" is missing"},
        {"not a text", [&] { settings.getString("ads.app_key"); },
         "s.json: \"ads.app_key\" should be a text"},
        {"not a bool", [&] { settings.getBool("ads.secret"); },
         "s.json: \"ads.secret\" should be true or false"},
        {"not a number", [&] { settings.getInt("ads.secret"); },
         "s.json: \"ads.secret\" should be a whole number"},
        {"table member", [&] { settings.getStringTable("ads.flags"); },
         "s.json: \"ads.flags.x\" should be a text"},
        {"none loaded", [] { tp::AppSettings().getString("ads.app_key"); },
         "no settings were loaded, so \"ads.app_key\" is missing"},
    };
    for (const auto& c : cases) {
        const std::string message = errorOf(c.call);
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_EQ(message.find("s3cr3t"), std::string::npos);
    }
}

TEST(AppSettings, ABrokenFileIsReportedWithoutItsText) {
    // The stray word comes after the secret, so the parser has already read it when it stops. Its
    // own message could quote nearby text, so a fixed one is expected.
    const auto broken = writeFile("broken.json", R"({"app_key": "s3cr3t-value" oops})");
    EXPECT_EQ(errorOf([&] { tp::AppSettings::fromFile(broken); }),
              broken.string() + ": is not valid JSON");
    const auto list = writeFile("list.json", "[1, 2]");
    EXPECT_EQ(errorOf([&] { tp::AppSettings::fromFile(list); }),
              list.string() + ": is not a JSON object");
    const auto missing = std::filesystem::path(testing::TempDir()) / "absent.json";
    EXPECT_EQ(errorOf([&] { tp::AppSettings::fromFile(missing); }),
              missing.string() + ": cannot be read");
}

TEST(AppSettings, ANumberNoDoubleHoldsIsNamedByItsKey) {
    // The largest double is about 1.8e308, so 1e400 does not fit. The index in the message counts
    // from 0, which makes the second element waits[1].
    const auto file =
        writeFile("huge.json", R"({"ads": {"app_key": "s3cr3t", "waits": [1, 1e400]}})");
    EXPECT_EQ(errorOf([&] { tp::AppSettings::fromFile(file); }),
              file.string() + ": \"ads.waits[1]\" is a number too large for a double");
}

TEST(AppSettings, TheShippedSettingsHoldTheAdEntries) {
    const auto settings = tp::AppSettings::fromFile(tp::defaultSettingsFile(SHIPPED_CONTENT_DIR));
    // Checks just that a key is there, so its value need not be repeated in the test.
    EXPECT_FALSE(settings.getString("ads.app_key").empty());
    EXPECT_EQ(settings.getString("ads.rewarded_placement"), "rewardvideo201901");
    const auto flags = settings.getStringTable("ads.metadata");
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0], (std::pair<std::string, std::string>{"is_deviceid_optout", "true"}));
    EXPECT_EQ(flags[1], (std::pair<std::string, std::string>{"is_child_directed", "true"}));
}

} // namespace
