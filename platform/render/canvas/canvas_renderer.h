// The canvas painter of the desktop front end: images as quads and labels through SDL2_ttf.
#pragma once

#include <platform/render/canvas/text_rasterizer.h>
#include <platform/render/canvas_painter.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace tp {

class Engine;
class GlTexture;
class Image;
class Text;
class UiQuadDrawer;
struct UiDrawItem;

struct CanvasRendererOptions {
    std::filesystem::path fontFile; // empty: findUiFont()
};

// Paints the UI model's draw list (UiLayoutSystem::drawList(), as the last layout pass left
// it) with OpenGL: images as tinted quads, textured by their sprite, cut by their fill; labels
// through SDL2_ttf. Every element is drawn through its object's world transform, so rotated
// and scaled elements show as they are; under a screen canvas that transform gives pixels.
// Clipping (masks, scroll viewports) uses the scissor box.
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

    size_t cachedLabelCount() const { return labels_.size(); }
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

    void paint(bool worldSpace, const Mat4& projection);
    void drawImage(const Image& image, const UiDrawItem& item, const Mat4& world,
                   const Mat4& projection);
    void drawText(const Text& text, const UiDrawItem& item, const Mat4& world,
                  const Mat4& projection, bool worldSpace);
    const SpriteTexture& sprite(const std::string& name);
    const LabelTexture& label(const std::string& key, const TextRequest& request);
    UiQuadDrawer& drawer();

    Engine& engine_;
    TextRasterizer text_;
    std::unique_ptr<UiQuadDrawer> drawer_;
    std::map<std::string, SpriteTexture, std::less<>> sprites_;
    std::map<std::string, LabelTexture, std::less<>> labels_;
    uint64_t frame_ = 0;
    Vec2 targetScale_{1, 1}; // painted pixels per layout pixel
};

} // namespace tp
