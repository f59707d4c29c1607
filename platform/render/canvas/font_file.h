// Where the font that every label uses is found.
#pragma once

#include <filesystem>
#include <vector>

namespace tp {

// The font every label uses: WenQuanYi Micro Hei (Latin, Chinese, Hangul, kana), else DejaVu
// Sans. Looks at their Debian paths first, then for those file names anywhere under the
// search roots (no fontconfig). Throws std::runtime_error saying what to install when neither
// is there.
std::filesystem::path findUiFont(const std::vector<std::filesystem::path>& searchRoots = {
                                     "/usr/share/fonts"});

} // namespace tp
