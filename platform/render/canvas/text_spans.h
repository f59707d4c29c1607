// A label as runs of text in one colour each, as rich-text colour tags divide it.
#pragma once

#include <platform/maths/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// A run of shown text in one colour.
struct TextSpan {
    std::string text;
    Color color;

    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// Splits a label into coloured runs. With rich text, <color="green">, <color=#RRGGBB[AA]> and
// <#RRGGBB> open a colour until their closing tag; every other known tag is dropped (as the
// UI model's shown text drops it). Without rich text the whole text is one run.
std::vector<TextSpan> splitTextSpans(std::string_view text, Color base, bool richText);

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("green", "orange"...), quotes allowed.
std::optional<Color> parseMarkupColor(std::string_view value);

} // namespace tp
