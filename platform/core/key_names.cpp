// The list of key names: letters, digits, function keys and the named keys.
#include <platform/core/key_names.h>

#include <algorithm>

namespace tp {

const std::vector<std::string>& knownKeyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (char c = 'a'; c <= 'z'; ++c)
            all.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c)
            all.emplace_back(1, c);
        for (int32_t f = 1; f <= 12; ++f)
            all.push_back("f" + std::to_string(f));
        // Spelled as the desktop's keyboard layer spells them, in lower case.
        for (const char* named :
             {"space", "return", "escape", "tab", "backspace", "delete", "insert", "home", "end",
              "pageup", "pagedown", "up", "down", "left", "right"})
            all.emplace_back(named);
        return all;
    }();
    return names;
}

bool isKnownKeyName(std::string_view name) {
    const auto& names = knownKeyNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace tp
