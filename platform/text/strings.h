// Small text helpers: split, trim, prefix and suffix tests, and join.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tp {

// Every field is kept, empty ones too: "a,,b" gives three, "" gives one empty field.
std::vector<std::string> split(std::string_view text, char separator);

// Drops any of `chars` from both ends.
std::string_view trim(std::string_view text, std::string_view chars = " \t\r\n");

bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);

std::string join(const std::vector<std::string>& parts, std::string_view separator);

} // namespace tp
