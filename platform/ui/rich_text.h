// Text as the player sees it: without its rich-text tags, and its length in code points.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tp {

// The text without rich-text tags (<color=...>, </color>, <b>, <size=40>, <#ff0000>...).
// A "<" that opens no known tag stays as it is.
std::string stripMarkup(std::string_view text);

// UTF-8 code points; a malformed byte counts as one.
int32_t countCodePoints(std::string_view text);

} // namespace tp
