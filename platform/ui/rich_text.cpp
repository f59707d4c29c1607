// Rich-text tags taken out of a text, and its code points counted.
#include <platform/ui/rich_text.h>

#include <array>

namespace tp {

namespace {

constexpr std::array<std::string_view, 16> kTags{
    "color", "b",   "i",        "u",    "s",       "size", "alpha",     "mark",
    "sub",   "sup", "material", "font", "noparse", "nobr", "lowercase", "uppercase"};

// The length of the tag starting at text[0] == '<', or 0 when it is not a tag.
size_t tagLength(std::string_view text) {
    const size_t close = text.find('>');
    if (close == std::string_view::npos)
        return 0;
    std::string_view inner = text.substr(1, close - 1);
    if (inner.starts_with('/'))
        inner.remove_prefix(1);
    if (inner.starts_with('#'))
        return close + 1;
    const size_t nameEnd = inner.find_first_of("= ");
    const std::string_view name = inner.substr(0, nameEnd);
    for (std::string_view tag : kTags)
        if (name == tag)
            return close + 1;
    return 0;
}

} // namespace

std::string stripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const size_t n = tagLength(text.substr(i)); n > 0) {
                i += n;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

int32_t countCodePoints(std::string_view text) {
    int32_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace tp
