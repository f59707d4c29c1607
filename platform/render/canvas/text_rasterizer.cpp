// Laying out and drawing labels with SDL2_ttf: line breaks, coloured runs and outlines.
#include <platform/render/canvas/text_rasterizer.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace tp {

namespace {

// Length of the UTF-8 sequence starting with this byte; a stray byte counts as one.
size_t sequenceLength(unsigned char lead) {
    // Tested from the longest form down, since a larger lead byte also passes the smaller limits.
    // Continuation bytes (0x80 to 0xBF) fall through to 1, so loops that step by this length
    // always advance.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

uint32_t codePointAt(const std::string& text, size_t at, size_t length) {
    const auto byte = [&](size_t i) {
        // char may be signed, so it goes through unsigned char first; otherwise bytes from 0x80 up
        // would spread their sign bit over the result.
        return static_cast<uint32_t>(static_cast<unsigned char>(text[at + i]));
    };
    switch (length) {
    case 2:
        // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
        return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
        return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    case 4:
        return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
               (byte(3) & 0x3F);
    default:
        return byte(0);
    }
}

// Scripts written without spaces between words may break between any two characters.
bool breaksAnywhere(uint32_t codePoint) {
    return codePoint >= 0x2E80;
}

struct Token {
    enum class Kind { Word, Space, Break } kind;
    // The first number is an index into the request's spans. A word has several pieces when its
    // colour changes part way.
    std::vector<std::pair<size_t, std::string>> pieces; // span, text
    bool closed = false;                                // a word that takes no more characters
};

void appendPiece(std::vector<std::pair<size_t, std::string>>& pieces, size_t span,
                 const std::string& text) {
    if (!pieces.empty() && pieces.back().first == span)
        pieces.back().second += text;
    else
        pieces.emplace_back(span, text);
}

// Splits the spans into words, runs of spaces and line breaks, character by character. Tokens run
// on across span borders, so a change of colour inside a word does not become a place to break the
// line.
std::vector<Token> tokenize(const std::vector<TextSpan>& spans) {
    std::vector<Token> tokens;
    for (size_t s = 0; s < spans.size(); ++s) {
        const std::string& text = spans[s].text;
        for (size_t i = 0; i < text.size();) {
            const size_t length =
                std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
            const uint32_t cp = codePointAt(text, i, length);
            const std::string character = text.substr(i, length);
            i += length;
            // Dropped so that "\r\n" makes one break.
            if (cp == '\r')
                continue;
            if (cp == '\n') {
                tokens.push_back({Token::Kind::Break, {}, true});
                continue;
            }
            const Token::Kind kind =
                cp == ' ' || cp == '\t' ? Token::Kind::Space : Token::Kind::Word;
            const bool alone = kind == Token::Kind::Word && breaksAnywhere(cp);
            // A character that may break anywhere gets a closed token of its own. The letters a
            // and b, one Chinese character, then c give three words, because c cannot join the
            // closed one.
            if (tokens.empty() || tokens.back().kind != kind || tokens.back().closed || alone)
                tokens.push_back({kind, {}, alone});
            appendPiece(tokens.back().pieces, s, cp == '\t' ? std::string(" ") : character);
        }
    }
    return tokens;
}

// rgba holds four floats per pixel, rows from the top, and must have width * height * 4 entries
// before draw() is called.
struct GlyphCanvas {
    int32_t width;
    int32_t height;
    std::vector<float> rgba; // premultiplied

    // Draws a glyph surface (straight alpha, one colour) over what is there.
    void draw(SDL_Surface* surface, int32_t x, int32_t y, float alpha) {
        // One known layout lets the shifts below read the channels whatever format came in. This
        // copy is freed at the end, while the caller keeps ownership of surface.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb)
            return;
        SDL_LockSurface(argb);
        for (int32_t row = 0; row < argb->h; ++row) {
            const int32_t ty = y + row;
            // Rows and columns that hang over the canvas are cut off, which also keeps the index
            // into rgba in range.
            if (ty < 0 || ty >= height)
                continue;
            const auto* line = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + row * argb->pitch);
            for (int32_t column = 0; column < argb->w; ++column) {
                const int32_t tx = x + column;
                if (tx < 0 || tx >= width)
                    continue;
                const uint32_t p = line[column];
                const float a = static_cast<float>(p >> 24) / 255.0f * alpha;
                if (a <= 0)
                    continue;
                float* d = &rgba[(static_cast<size_t>(ty) * static_cast<size_t>(width) +
                                  static_cast<size_t>(tx)) *
                                 4];
                // Source over destination with premultiplied colours: alpha 0.5 drawn over 0.5
                // gives 0.5 + 0.5 * 0.5 = 0.75.
                const float keep = 1 - a;
                d[0] = static_cast<float>((p >> 16) & 0xFF) / 255.0f * a + d[0] * keep;
                d[1] = static_cast<float>((p >> 8) & 0xFF) / 255.0f * a + d[1] * keep;
                d[2] = static_cast<float>(p & 0xFF) / 255.0f * a + d[2] * keep;
                d[3] = a + d[3] * keep;
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }

    RgbaImage toImage() const {
        RgbaImage image{width, height, std::vector<uint8_t>(rgba.size())};
        // The pixels stay premultiplied, so running them through premultiplied() would darken soft
        // edges. Adding 0.5 rounds: 0.5 becomes 128.
        for (size_t i = 0; i < rgba.size(); ++i)
            image.pixels[i] = static_cast<uint8_t>(std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        return image;
    }
};

SDL_Color sdlColor(Color c) {
    const auto byte = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    // Alpha is fixed at 255 because draw() applies the colour's own alpha; passing it here too
    // would count it twice.
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

} // namespace

TextRasterizer::TextRasterizer(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    // Opening one size now shows a bad font file at construction, and that font stays in the
    // cache.
    if (!font(16, 0)) {
        // The message is copied before TTF_Quit(). The destructor does not run when a constructor
        // throws, so the library is shut down here.
        const std::string error = TTF_GetError();
        TTF_Quit();
        throw std::runtime_error("cannot open the UI font " + fontFile_.string() + ": " + error);
    }
}

TextRasterizer::~TextRasterizer() {
    // Fonts have to be closed while SDL2_ttf is still running.
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f);
    TTF_Quit();
}

// The cache owns the returned font. The pointer holds until a later call for a new key finds the
// cache full and closes everything, so callers must not keep it across such a call. A failed open
// gives null and is not remembered, so it is tried again next time.
TTF_Font* TextRasterizer::font(int32_t pixelSize, int32_t outline) {
    const std::pair key{pixelSize, outline};
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    // Labels come in a handful of sizes; an animated size must not open fonts without end.
    if (fonts_.size() >= 24) {
        for (auto& [k, f] : fonts_)
            TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* opened = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!opened)
        return nullptr;
    // The outline is a setting of the opened font, which is why it is part of the key.
    TTF_SetFontOutline(opened, outline);
    fonts_.emplace(key, opened);
    return opened;
}

int32_t TextRasterizer::widthOf(TTF_Font* f, const std::string& text) {
    int w = 0;
    int h = 0;
    if (text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

std::vector<TextRasterizer::Line> TextRasterizer::wrap(TTF_Font* f, const TextRequest& request) {
    // Starts with one line, so text without visible words still gives a line.
    std::vector<Line> lines(1);
    std::string lineText;
    std::vector<std::pair<size_t, std::string>> spaces;
    bool wrapped = false; // spaces where a line was broken are not shown
    // Adds to the last line, joining neighbours of the same span. lineText repeats that line's
    // text without spans for measuring, so the two must change together.
    auto add = [&](size_t span, const std::string& text) {
        Line& line = lines.back();
        if (!line.empty() && line.back().span == span)
            line.back().text += text;
        else
            line.push_back({span, text});
        lineText += text;
    };
    auto newLine = [&](bool byWrap) {
        lines.emplace_back();
        lineText.clear();
        spaces.clear();
        wrapped = byWrap;
    };
    auto fits = [&](const std::string& text) {
        return request.wrapWidth <= 0 || widthOf(f, text) <= request.wrapWidth;
    };

    for (const Token& token : tokenize(request.spans)) {
        if (token.kind == Token::Kind::Break) {
            newLine(false);
            continue;
        }
        if (token.kind == Token::Kind::Space) {
            // Spaces wait here until a word follows, so those at the end of a line are neither
            // drawn nor measured. Leading spaces survive after a real line break but not after a
            // wrap.
            if (!(wrapped && lineText.empty()))
                spaces.insert(spaces.end(), token.pieces.begin(), token.pieces.end());
            continue;
        }
        std::string spaceText, word;
        for (const auto& piece : spaces)
            spaceText += piece.second;
        for (const auto& piece : token.pieces)
            word += piece.second;
        // An empty line is not broken again, as a word too long for it would leave a blank line
        // behind.
        if (!lineText.empty() && !fits(lineText + spaceText + word)) {
            newLine(true);
            spaceText.clear();
        }
        for (const auto& [span, text] : spaces)
            add(span, text);
        spaces.clear();
        if (fits(lineText + word)) {
            for (const auto& [span, text] : token.pieces)
                add(span, text);
            continue;
        }
        // Longer than a line: as many characters as fit, at least one, on each line.
        for (const auto& [span, text] : token.pieces)
            for (size_t i = 0; i < text.size();) {
                const size_t length =
                    std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
                const std::string character = text.substr(i, length);
                i += length;
                // The first character is placed even if it is wider than the line, so the loop
                // always ends. With room for four characters, a word of ten gives 4, 4 and 2.
                if (!lineText.empty() && !fits(lineText + character))
                    newLine(true);
                add(span, character);
            }
    }
    return lines;
}

RasterText TextRasterizer::render(const TextRequest& request) {
    RasterText out;
    const int32_t size = std::max(request.pixelSize, 1);
    TTF_Font* plain = font(size, 0);
    if (!plain || request.spans.empty())
        return out;
    const std::vector<Line> lines = wrap(plain, request);
    const int32_t outline = std::max(request.outline, 0);
    // Fetched once wrap() is done with plain, since a miss may empty the cache. The cache then
    // holds just this font, so fetching plain again cannot empty it and outlined stays valid.
    TTF_Font* outlined = outline > 0 ? font(size, outline) : nullptr;
    // font() may have reopened everything to make room.
    plain = font(size, 0);

    std::vector<int32_t> widths;
    int32_t widest = 0;
    for (const Line& line : lines) {
        std::string text;
        for (const Piece& piece : line)
            text += piece.text;
        widths.push_back(widthOf(plain, text));
        widest = std::max(widest, widths.back());
    }
    // Nothing but spaces and breaks leaves an empty image.
    if (widest <= 0)
        return out;

    const int32_t lineSkip = TTF_FontLineSkip(plain);
    const int32_t count = static_cast<int32_t>(lines.size());
    // The first line takes the font's full height and later ones a line skip each. Three lines
    // with height 20, skip 22 and outline 2 need 20 + 44 + 4 = 68 rows.
    GlyphCanvas canvas{
        widest + 2 * outline, TTF_FontHeight(plain) + (count - 1) * lineSkip + 2 * outline, {}};
    canvas.rgba.assign(static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.height) * 4,
                       0.0f);

    // Outlines first, so no outline covers a neighbouring glyph's fill.
    for (int32_t pass = outlined ? 0 : 1; pass < 2; ++pass) {
        TTF_Font* f = pass == 0 ? outlined : plain;
        for (size_t l = 0; l < lines.size(); ++l) {
            int32_t x = 0;
            // Lines are placed against the widest one: with 100 as the widest, a line of 60 starts
            // at 20 when centred and at 40 when set right.
            if (request.justify == LineJustify::Center)
                x = (widest - widths[l]) / 2;
            else if (request.justify == LineJustify::Right)
                x = widest - widths[l];
            const int32_t y = static_cast<int32_t>(l) * lineSkip;
            std::string before;
            for (const Piece& piece : lines[l]) {
                // Measures all the text before the piece in one go, so kerning across pieces
                // counts. Both passes use the plain font, which keeps outlines and fills aligned.
                const int32_t at = x + widthOf(plain, before);
                before += piece.text;
                // Skipped after before has grown, so the spaces still push later pieces along.
                if (piece.text.find_first_not_of(' ') == std::string::npos)
                    continue;
                const Color color =
                    pass == 0 ? request.outlineColor : request.spans[piece.span].color;
                SDL_Surface* glyphs =
                    TTF_RenderUTF8_Blended(f, piece.text.c_str(), sdlColor(color));
                if (!glyphs)
                    continue;
                // SDL2_ttf makes an outlined glyph larger by the outline on each side, so the fill
                // moves in by that much to sit in its middle: outline at 0, fill at 2 for an
                // outline of 2.
                const int32_t shift = pass == 0 ? 0 : outline;
                canvas.draw(glyphs, at + shift, y + shift, color.a);
                SDL_FreeSurface(glyphs);
            }
        }
    }
    out.image = canvas.toImage();
    // Tells the caller how far the text lies inside the image's edges.
    out.padding = outline;
    out.lineCount = count;
    return out;
}

} // namespace tp
