// Scenario scripts: their commands, and what reading one checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// A scenario script: one command a line, "#" starts a comment, arguments are separated by
// blanks and may be double-quoted ("id_Quad (3)") with \" \\ \n \t and \uXXXX escapes.
struct ScriptCommand {
    int32_t line = 0;
    std::string name;
    std::vector<std::string> args;
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds of numeric arguments: waits and screen points, and one `clock` step (a century).
inline constexpr double kMaxScriptNumber = 1e6;
inline constexpr int64_t kMaxScriptClockSeconds = 3'155'760'000;

// Checks every command and its arguments; a fault names the file and the line.
Script parseScript(const std::string& text, const std::string& file);
Script loadScript(const std::filesystem::path& file);

// What wait-until waits for: active in the hierarchy, not (or gone), there at all, or gone.
enum class WaitCondition { Active, Inactive, Exists, Absent };
std::optional<WaitCondition> parseWaitCondition(std::string_view text);

// The stored form of a value for set-pref and expect-pref.
bool isPrefType(const std::string& type);

} // namespace tp
