// Splitting labels into coloured runs, and reading the colours that rich text names.
#include <platform/render/canvas/text_spans.h>
#include <platform/ui/rich_text.h>

#include <array>
#include <cctype>
#include <utility>

namespace tp {

namespace {

// Turns a label into runs of text in one colour each, and the text of a colour into a Color.
// splitTextSpans walks the label once, keeping a stack of open colours whose bottom entry is the
// base; stripMarkup decides whether a bracketed piece is a tag or shown text. A tag that opens a
// colour is read by parseMarkupColor or directly by parseHex, and both give nullopt for what they
// cannot read.
int32_t hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Takes the digits without their '#'. In the three-digit form each digit serves as both halves of
// its byte, so "f80" gives 255, 136, 0; alpha stays 255 unless eight digits set it.
std::optional<Color> parseHex(std::string_view hex) {
    std::array<int32_t, 4> channels{0, 0, 0, 255};
    const bool shortForm = hex.size() == 3;
    if (!shortForm && hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    const size_t count = shortForm ? 3 : hex.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        const int32_t hi = hexDigit(hex[shortForm ? i : 2 * i]);
        const int32_t lo = hexDigit(hex[shortForm ? i : 2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channels[i] = hi * 16 + lo;
    }
    return colorFrom255(channels[0], channels[1], channels[2], channels[3]);
}

// Strips spaces and quotes from each end separately, without asking that the quotes match. The
// result still points into the caller's text.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\''))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\''))
        s.remove_suffix(1);
    return s;
}

// The colour a tag opens; nullopt for a tag that opens none.
std::optional<Color> openedColor(std::string_view inner) {
    if (inner.starts_with('#'))
        return parseHex(inner.substr(1));
    if (inner.starts_with("color=") || inner.starts_with("color ="))
        return parseMarkupColor(inner.substr(inner.find('=') + 1));
    return std::nullopt;
}

bool closesColor(std::string_view inner) {
    return inner == "/color" || inner.starts_with("/#") || inner == "/#";
}

} // namespace

// Hex needs its '#': a bare "ff0000" is looked up as a name and gives nullopt. Names match in any
// case, so "Orange" finds "ffa500".
std::optional<Color> parseMarkupColor(std::string_view value) {
    value = trimmed(value);
    if (value.starts_with('#'))
        return parseHex(value.substr(1));
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> names{{
        {"aqua", "00ffff"},    {"black", "000000"},     {"blue", "0000ff"},
        {"brown", "a52a2a"},   {"cyan", "00ffff"},      {"darkblue", "0000a0"},
        {"fuchsia", "ff00ff"}, {"green", "008000"},     {"grey", "808080"},
        {"gray", "808080"},    {"lightblue", "add8e6"}, {"lime", "00ff00"},
        {"magenta", "ff00ff"}, {"maroon", "800000"},    {"navy", "000080"},
        {"olive", "808000"},   {"orange", "ffa500"},    {"purple", "800080"},
        {"red", "ff0000"},     {"silver", "c0c0c0"},    {"white", "ffffff"},
        {"yellow", "ffff00"},
    }};
    std::string lower(value);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, hex] : names)
        if (lower == name)
            return parseHex(hex);
    return std::nullopt;
}

std::vector<TextSpan> splitTextSpans(std::string_view text, Color base, bool richText) {
    std::vector<TextSpan> spans;
    std::vector<Color> colors{base};
    auto append = [&](std::string_view part) {
        if (part.empty())
            return;
        // Text on both sides of a dropped tag that changes no colour joins one run again.
        if (!spans.empty() && spans.back().color == colors.back())
            spans.back().text += part;
        else
            spans.push_back({std::string(part), colors.back()});
    };
    if (!richText) {
        append(text);
        return spans;
    }
    size_t plainStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<')
            continue;
        // With no '>' left, the rest, '<' included, is shown as plain text by the last append.
        const size_t close = text.find('>', i);
        if (close == std::string_view::npos)
            break;
        const std::string_view tag = text.substr(i, close - i + 1);
        // The UI model decides which tags are markup; a tag strips to nothing.
        if (!stripMarkup(tag).empty())
            continue;
        // Text before the tag must be added before the stack changes, or it would take the new
        // colour.
        append(text.substr(plainStart, i - plainStart));
        const std::string_view inner = tag.substr(1, tag.size() - 2);
        if (closesColor(inner)) {
            // The base is never popped, so a stray closing tag vanishes from the text but leaves
            // the colour alone.
            if (colors.size() > 1)
                colors.pop_back();
        } else if (inner.starts_with("color") || inner.starts_with('#')) {
            // An unreadable colour still opens a run, so its closing tag pops the right one.
            Color opened = openedColor(inner).value_or(colors.back());
            opened.a *= base.a;
            colors.push_back(opened);
        }
        // In "a<color=red>b" the tag spans 1 to 11: plain text resumes at 12, and the loop's own
        // increment takes i there.
        plainStart = close + 1;
        i = close;
    }
    append(text.substr(plainStart));
    return spans;
}

} // namespace tp
