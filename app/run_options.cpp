// Where the preference store lives when the command line does not say, and the window's size.
#include <app/run_options.h>

#include <charconv>
#include <cstdlib>

namespace tp {

// A variable that is set but empty counts as unset, which is why each is tested twice. With
// neither variable usable the path is relative, so the store lands in the working directory.
// Nothing is created or opened here.
std::filesystem::path storePathOf(const RunOptions& options) {
    if (!options.prefs.empty())
        return options.prefs;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "twinplay" / "prefs.sqlite";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "twinplay" / "prefs.sqlite";
    return "twinplay-prefs.sqlite";
}

std::optional<std::pair<int32_t, int32_t>> parseWindowSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    int32_t width = 0, height = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars stops at the first character that is not part of the number, so both end pointers
    // must be checked: "1080x1920px" stops at "p", and "10x20x30" stops at the second x, and both
    // are refused.
    const auto [widthEnd, widthError] = std::from_chars(begin, begin + x, width);
    const auto [heightEnd, heightError] = std::from_chars(begin + x + 1, end, height);
    if (widthError != std::errc() || widthEnd != begin + x || heightError != std::errc() ||
        heightEnd != end || width < 1 || height < 1 || width > kLargestWindowSide ||
        height > kLargestWindowSide)
        return std::nullopt;
    return std::make_pair(width, height);
}

} // namespace tp
