// Splitting, trimming and joining text.
#include <platform/text/strings.h>

namespace tp {

// Cuts text at a separator, trims it, tests its ends and joins pieces back together. Splitting
// copies each field, and a separator at the very end yields a final empty field, so joining the
// fields with the same separator restores the text.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The result is a view into the caller's characters, not a copy, so it must not outlive them. Text
// made up wholly of dropped characters gives an empty view.
std::string_view trim(std::string_view text, std::string_view chars) {
    size_t first = text.find_first_not_of(chars);
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(chars);
    return text.substr(first, last - first + 1);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += parts[i];
    }
    return joined;
}

} // namespace tp
