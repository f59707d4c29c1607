// The 3D renderer of the desktop front end. Each frame, in the engine's render phase, it draws
// into an offscreen frame of the context's drawable size:
//   - every active camera in depth order (ties in scene order): the first clears colour (to its
//     background colour) and depth, each later one clears depth only, so a second camera with a
//     culling mask of one layer draws that layer over everything (the highlight look);
//   - through each camera, every active, enabled MeshRenderer on a layer in its culling mask
//     (opaque first, then translucent ones far to near), lit by the first active Light
//     (Lambert plus its ambient colour), depth tested, back faces culled; a texture (of the
//     renderer or its material) is tinted by the colour, its clear parts cut out; objects under an
//     Animator move by its state (animated_pose.h), the transform untouched;
//   - the live particles of every active ParticleSystem on a layer in the mask, as coloured
//     quads facing the camera, blended, depth tested without writing depth;
//   - then the canvas painter, if set: world-space canvases through the main camera (else the
//     first drawn), then screen-space canvases over everything.
// A frame that would draw just what the kept frame shows (nothing in view moved or changed, nor
// on the canvases) is not drawn again: the kept frame is shown. When only some meshes moved or
// changed their look, only the part of the frame they were or are in is drawn again.
// The frame is then copied onto the window's framebuffer (into the game's area of it, when the
// front end gives one); the front end swaps buffers after runFrame. Into the game's area only
// where the window's back buffer lacks it, when the context can tell how many swaps old that
// buffer is (WindowDamage). With no camera the frame is cleared to black.
//
// The camera's projection uses the drawable's aspect: keep the engine's screen size
// (InputState::setScreenSize) equal to the drawable size so Camera::worldToScreenPoint agrees
// with the picture.
#pragma once

#include <platform/core/engine.h>
#include <platform/core/readouts.h>
#include <platform/maths/types.h>
#include <platform/render/frame_target.h>
#include <platform/render/png_file.h>
#include <platform/render/window_damage.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tp {

class CanvasPainter;
class GlContext;
class GlMesh;
class GlProgram;
class ParticleQuads;
struct Texture;

class SceneRenderer final : public EngineSystem, public ScreenCapturer {
public:
    struct FrameStats {
        int32_t cameras = 0;
        int32_t meshes = 0;    // draws, summed over cameras
        int32_t particles = 0; // quads, summed over cameras
        PixelRect area;        // the part of the frame drawn
    };

    // Makes its GL resources on the context (made current); they are freed with the renderer,
    // which must go before the context.
    SceneRenderer(Engine& engine, GlContext& gl);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Not owned; nullptr for none. The painter draws into the framebuffer bound when it is
    // called (restore it if you bind another) and may change any other GL state.
    void setCanvasPainter(CanvasPainter* painter) { painter_ = painter; }

    // The part of the drawable the game is drawn in, the rest left black (a window of another
    // shape than the game's); none: the whole drawable.
    void setGameArea(std::optional<PixelRect> area) { gameArea_ = area; }
    void render() override;
    // Draws the world as it is now; render() calls it at the game area's size.
    void drawFrame(int32_t width, int32_t height);
    // Shows the last frame drawn again (a window that needs repainting while the game stands).
    void presentLastFrame();

    // The last frame drawn, alpha opaque, rows from the top; empty before the first.
    RgbaImage lastFrame() const;
    // Writes lastFrame(); false before the first frame or when the file cannot be written.
    bool savePng(const std::filesystem::path& file) override;
    RgbImage lastFrameRgb() override;
    // Of the frame last drawn.
    const FrameStats& lastFrameStats() const { return stats_; }
    // Frames drawn whole, drawn only where they changed, and frames that would have drawn what
    // the kept frame shows, so it was shown again instead (a still screen costs no drawing).
    int64_t framesDrawn() const { return framesDrawn_; }
    int64_t framesDrawnInPart() const { return framesDrawnInPart_; }
    int64_t framesShownAgain() const { return framesShownAgain_; }
    // Pixels of the frame copied onto the window so far (a copy in part counts its part).
    int64_t pixelsCopiedToWindow() const { return pixelsCopiedToWindow_; }

private:
    struct Scene;
    struct Record;
    class Pass;
    class Drawing;
    struct CachedTexture {
        uint32_t name = 0;
    };

    // The GL texture of a content texture, made on first use; 0 for none. Content textures
    // live as long as the content library, which outlives the renderer.
    uint32_t glTextureOf(const Texture* texture);
    // The part of this frame that differs from the kept one: empty when none, the whole frame
    // when more than meshes' places and looks differ.
    PixelRect changedArea(const Record& now);
    void drawRecord(const Record& record, const PixelRect& area);

    Engine& engine_;
    GlContext& gl_;
    CanvasPainter* painter_ = nullptr;
    std::unique_ptr<GlProgram> plainProgram_;
    std::unique_ptr<GlProgram> texturedProgram_;
    std::unique_ptr<GlProgram> particleProgram_;
    std::map<std::string, std::unique_ptr<GlMesh>, std::less<>> meshes_;
    std::unique_ptr<ParticleQuads> particleQuads_;
    std::unique_ptr<FrameTarget> frame_;
    std::map<const Texture*, CachedTexture> textures_;
    std::optional<PixelRect> gameArea_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Record> record_; // this frame's
    std::unique_ptr<Record> drawn_;  // what the kept frame shows
    FrameStats stats_;
    WindowDamage damage_;
    int64_t pixelsCopiedToWindow_ = 0;
    int64_t framesDrawn_ = 0;
    int64_t framesDrawnInPart_ = 0;
    int64_t framesShownAgain_ = 0;
};

// Adds the renderer to the engine (once; a second call gives the first). The desktop front end
// calls it after making its GlContext and sets it as the engine's screen capturer itself:
//   engine.setScreenCapturer(&installSceneRenderer(engine, gl));
SceneRenderer& installSceneRenderer(Engine& engine, GlContext& gl);

} // namespace tp
