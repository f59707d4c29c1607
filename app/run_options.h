// The command line's choices, shared by the headless and the windowed runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace tp {

struct RunOptions {
    std::string game = "battle";
    bool headless = false;
    std::string script;
    std::optional<uint64_t> seed;
    std::string prefs;
    std::string lang;
    std::string clock;
    std::optional<int32_t> frames;
    std::string dumpPrefs;
    std::string dumpTree;
    std::string screenshot;
    std::string content; // empty: searched for
    std::string settings;
    std::string size; // the window's, "WxH"; empty: the default
};

// --prefs, else $XDG_DATA_HOME/twinplay/prefs.sqlite, else ~/.local/share/twinplay/prefs.sqlite.
std::filesystem::path storePathOf(const RunOptions& options);

constexpr int32_t kLargestWindowSide = 16384;

// "1080x1920": the window's width and height in screen coordinates.
std::optional<std::pair<int32_t, int32_t>> parseWindowSize(const std::string& text);

} // namespace tp
