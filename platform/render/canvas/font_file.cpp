// Looking for the labels' font: the known Debian paths, then the file names under the roots.
#include <platform/render/canvas/font_file.h>

#include <array>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tp {

namespace {

// In order of preference; the folders are where Debian's packages put them.
struct KnownFont {
    const char* folder;
    const char* fileName;
};

constexpr std::array<KnownFont, 2> kFonts{{
    {"truetype/wqy", "wqy-microhei.ttc"},
    {"truetype/dejavu", "DejaVuSans.ttf"},
}};

bool isFile(const std::filesystem::path& path) {
    // The error_code overload reports failure as a value, so a missing or unreadable path answers
    // false here and does not throw.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Walks the tree below root and returns the first match in directory order, which the filesystem
// decides. An empty path means that nothing matched or that the walk failed, for instance because
// root does not exist.
std::filesystem::path searchFor(const std::filesystem::path& root, const char* fileName) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(
        root, std::filesystem::directory_options::skip_permission_denied, error);
    if (error)
        return {};
    for (const std::filesystem::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error)
            return {};
        if (it->path().filename() == fileName && isFile(it->path()))
            return it->path();
    }
    return {};
}

} // namespace

std::filesystem::path findUiFont(const std::vector<std::filesystem::path>& searchRoots) {
    // The font is the outer loop, so a wqy-microhei.ttc found by the slow walk still wins over a
    // DejaVuSans.ttf at its known path. For one font, the direct paths under the roots are tried
    // before a walk starts.
    for (const KnownFont& font : kFonts) {
        for (const auto& root : searchRoots)
            if (isFile(root / font.folder / font.fileName))
                return root / font.folder / font.fileName;
        for (const auto& root : searchRoots)
            if (auto found = searchFor(root, font.fileName); !found.empty())
                return found;
    }
    std::string looked;
    // Roots /a and /b are listed as "/a, /b".
    for (const auto& root : searchRoots)
        looked += (looked.empty() ? "" : ", ") + root.string();
    throw std::runtime_error("no UI font found (looked for wqy-microhei.ttc and DejaVuSans.ttf "
                             "under " +
                             looked +
                             "); install the Debian package fonts-wqy-microhei or "
                             "fonts-dejavu-core");
}

} // namespace tp
