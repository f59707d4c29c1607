// Labels drawn into images: what is asked for (runs, size, wrap, outline) and what comes back.
#pragma once

#include <platform/maths/types.h>
#include <platform/render/canvas/text_spans.h>
#include <platform/render/png_file.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace tp {

enum class LineJustify : int32_t { Left, Center, Right };

struct TextRequest {
    std::vector<TextSpan> spans;
    int32_t pixelSize = 36;
    int32_t wrapWidth = 0; // pixels; 0 never wraps
    LineJustify justify = LineJustify::Left;
    int32_t outline = 0; // pixels; 0 draws none
    Color outlineColor{0, 0, 0, 0.5f};
};

// A label drawn into an image. The glyphs start `padding` pixels in from each side (the
// outline reaches into that margin).
struct RasterText {
    RgbaImage image; // premultiplied alpha, rows from the top; empty when nothing shows
    int32_t padding = 0;
    int32_t lineCount = 0;
};

// Lays out and draws labels with SDL2_ttf: words wrap at spaces, and between any two
// characters of scripts written without spaces (CJK, kana, Hangul); a word longer than the
// line breaks where it must. Holds one TTF_Init for its lifetime (SDL2_ttf counts them).
class TextRasterizer {
public:
    // Throws std::runtime_error when SDL2_ttf cannot start or the font cannot be opened.
    explicit TextRasterizer(std::filesystem::path fontFile);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    RasterText render(const TextRequest& request);
    const std::filesystem::path& fontFile() const { return fontFile_; }

private:
    struct Piece {
        size_t span;
        std::string text;
    };
    using Line = std::vector<Piece>;

    _TTF_Font* font(int32_t pixelSize, int32_t outline);
    std::vector<Line> wrap(_TTF_Font* font, const TextRequest& request);
    static int32_t widthOf(_TTF_Font* font, const std::string& text);

    std::filesystem::path fontFile_;
    std::map<std::pair<int32_t, int32_t>, _TTF_Font*> fonts_;
};

} // namespace tp
