// The canvas painter of the desktop front end: images as quads and labels through SDL2_ttf.
#pragma once

#include <platform/render/canvas/text_rasterizer.h>
#include <platform/render/canvas_painter.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tp {

class Engine;
class GlTexture;
class Image;
class Text;
class UiQuadDrawer;
struct PixelRect;
struct UiDrawItem;

// What the canvas painter did since it was made, counted so a still frame can be seen to do
// nothing it did before.
struct CanvasPaintStats {
    int64_t draws = 0;            // draw calls
    int64_t vertexUploads = 0;    // vertex buffers sent to GL
    int64_t textureUploads = 0;   // sprites and labels sent to GL
    int64_t labelsRasterised = 0; // labels drawn into an image
};

struct CanvasRendererOptions {
    std::filesystem::path fontFile; // empty: findUiFont()
};

// Paints the UI model's draw list (UiLayoutSystem::drawList(), as the last layout pass left
// it) with OpenGL: images as tinted quads, textured by their sprite, cut by their fill; labels
// through SDL2_ttf. Every element is drawn through its object's world transform, so rotated
// and scaled elements show as they are; under a screen canvas that transform gives pixels.
// Clipping (masks, scroll viewports) uses the scissor box. A paint goes to GL as one vertex
// upload (none when it is the last paint's) and a draw per run of shapes sharing a texture and
// a clip.
//
// GL objects and textures are made at the first paint in the context current then, and freed
// by the destructor, which must run with that context current. Sprites are uploaded once
// and kept by name; labels are kept by what they show and dropped after some frames unused.
class CanvasRenderer final : public CanvasPainter {
public:
    // Registers the sprite asset kind. Throws std::runtime_error when no font can be found or
    // opened (the message names the packages to install).
    explicit CanvasRenderer(Engine& engine, CanvasRendererOptions options = {});
    ~CanvasRenderer() override;
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Depth tested against the scene (LEQUAL), depth writes off; leaves depth writes on.
    void paintWorldSpace(const Mat4& viewProjection) override;
    // The whole target (viewport 0, 0, width, height) shows the engine's screen as layout saw
    // it, stretched if the sizes differ. No depth test; leaves blending and scissor off.
    void paintScreenSpace(int32_t width, int32_t height) override;
    // Gathers the frame's canvases and compares them with what was drawn last; the paints that
    // follow draw what it gathered.
    bool unchanged(const Mat4* worldViewProjection, int32_t width, int32_t height) override;
    void limitTo(const std::optional<PixelRect>& area) override { limit_ = area; }

    size_t cachedLabelCount() const { return labels_.size(); }
    CanvasPaintStats stats() const;
    const std::filesystem::path& fontFile() const { return text_.fontFile(); }

private:
    struct SpriteTexture {
        std::unique_ptr<GlTexture> texture; // null: missing or broken, drawn as plain colour
        int32_t width = 0;
        int32_t height = 0;
        std::array<int32_t, 4> border{0, 0, 0, 0};
    };
    struct LabelTexture {
        std::unique_ptr<GlTexture> texture; // null: nothing visible
        int32_t padding = 0;
        uint64_t lastUsed = 0;
    };

public:
    // How a label is drawn apart from its text: sizes in pixels, colours in thousandths.
    struct LabelLook {
        int32_t pixelSize;
        int32_t wrapWidth;
        int32_t justify;
        int32_t outline;
        bool richText;
        std::array<int32_t, 7> colours; // drawn rgb, outline rgba

        friend auto operator<=>(const LabelLook&, const LabelLook&) = default;
    };

private:
    // Labels are found by look and text with nothing built for the search.
    struct LabelKeyView {
        LabelLook look;
        std::string_view text;
    };
    struct LabelKey {
        LabelLook look;
        std::string text;
        operator LabelKeyView() const { return {look, text}; }
    };
    struct LabelOrder {
        using is_transparent = void;
        bool operator()(const LabelKeyView& a, const LabelKeyView& b) const;
    };

    // Gathers the draw list's shapes on canvases of the one kind into the drawer.
    void gather(bool worldSpace, const Mat4& projection);
    void gatherScreen(int32_t width, int32_t height);
    void addImage(const Image& image, const UiDrawItem& item, const Mat4& transform,
                  const PixelRect* scissor);
    void addText(const Text& text, const UiDrawItem& item, const Mat4& world,
                 const Mat4& projection, bool worldSpace, const PixelRect* scissor);
    const SpriteTexture& sprite(const std::string& name);
    const LabelTexture& label(const LabelKeyView& key, const TextRequest& request);
    UiQuadDrawer& drawer();

    Engine& engine_;
    TextRasterizer text_;
    std::unique_ptr<UiQuadDrawer> drawer_;
    std::map<std::string, SpriteTexture, std::less<>> sprites_;
    std::map<LabelKey, LabelTexture, LabelOrder> labels_;
    CanvasPaintStats stats_;
    uint64_t frame_ = 0;
    Vec2 targetScale_{1, 1}; // painted pixels per layout pixel
    // What unchanged() gathered for the paints that follow it.
    std::optional<Mat4> worldGatheredFor_;
    std::optional<std::pair<int32_t, int32_t>> screenGatheredAt_;
    std::optional<PixelRect> limit_;
};

} // namespace tp
