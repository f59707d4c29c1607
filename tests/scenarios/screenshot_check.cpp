// Checks the screenshots of a played run for what a machine can see: a picture of the
// window's size, not blank, and a change from the picture before it.
#include <platform/render/png_file.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

namespace {

// A screen of the games has far more colours than this (text edges, lit 3D shapes); a blank,
// flat or cleared frame has one or two.
constexpr size_t kFewestColours = 64;
// Two pictures of different moments differ in more than this share of their pixels (a unit
// bought onto the board and its price paid change about half a percent of the menu).
constexpr double kLeastChange = 0.001;

size_t colourCount(const tp::RgbaImage& image) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        colours.insert(static_cast<uint32_t>(image.pixels[i]) << 16 |
                       static_cast<uint32_t>(image.pixels[i + 1]) << 8 | image.pixels[i + 2]);
    return colours.size();
}

double changedShare(const tp::RgbaImage& a, const tp::RgbaImage& b) {
    size_t changed = 0;
    for (size_t i = 0; i + 3 < a.pixels.size(); i += 4)
        if (a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
            a.pixels[i + 2] != b.pixels[i + 2])
            ++changed;
    return static_cast<double>(changed) / static_cast<double>(a.pixels.size() / 4);
}

} // namespace

// screenshot_check WIDTH HEIGHT FILE...: exit 0 when every file holds up, else 1 with the
// reasons on stderr.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: screenshot_check WIDTH HEIGHT FILE...\n");
        return 2;
    }
    const int32_t width = std::stoi(argv[1]);
    const int32_t height = std::stoi(argv[2]);
    int faults = 0;
    tp::RgbaImage before;
    std::string beforeName;
    for (int i = 3; i < argc; ++i) {
        const std::string name = argv[i];
        const tp::RgbaImage image = tp::readPng(name);
        if (image.width == 0) {
            std::fprintf(stderr, "%s: not a readable PNG\n", name.c_str());
            ++faults;
            continue;
        }
        if (image.width != width || image.height != height) {
            std::fprintf(stderr, "%s: %d x %d, not %d x %d\n", name.c_str(), image.width,
                         image.height, width, height);
            ++faults;
            continue;
        }
        if (const size_t colours = colourCount(image); colours < kFewestColours) {
            std::fprintf(stderr, "%s: %zu colours; blank or nearly\n", name.c_str(), colours);
            ++faults;
        }
        if (before.width == width && before.height == height &&
            changedShare(before, image) < kLeastChange) {
            std::fprintf(stderr, "%s: the same picture as %s\n", name.c_str(), beforeName.c_str());
            ++faults;
        }
        before = image;
        beforeName = name;
    }
    return faults == 0 ? 0 : 1;
}
