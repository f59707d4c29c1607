// Installing the scene renderer and the canvas painter it borrows on an engine.
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/desktop/desktop_renderer.h>
#include <platform/render/canvas/canvas_renderer.h>
#include <platform/render/scene_renderer.h>

#include <memory>
#include <stdexcept>

namespace tp {

namespace {

// Keeps the canvas painter for the engine's lifetime; the scene renderer only borrows it.
class CanvasPainterHolder final : public EngineSystem {
public:
    explicit CanvasPainterHolder(std::unique_ptr<CanvasRenderer> painter)
        : painter_(std::move(painter)) {}
    CanvasRenderer* painter() const { return painter_.get(); }

private:
    std::unique_ptr<CanvasRenderer> painter_;
};

} // namespace

void installDesktopRenderer(Engine& engine, GlContext& gl) {
    SceneRenderer& scene = installSceneRenderer(engine, gl);
    engine.setScreenCapturer(&scene);
    if (engine.system<CanvasPainterHolder>())
        return;
    try {
        auto& holder =
            engine.addSystem<CanvasPainterHolder>(std::make_unique<CanvasRenderer>(engine));
        scene.setCanvasPainter(holder.painter());
    } catch (const std::runtime_error& e) {
        // The world still shows; only the canvases are missing.
        logError(std::string("canvases are not drawn: ") + e.what());
    }
}

CanvasPaintStats canvasPaintStats(const Engine& engine) {
    const auto* holder = engine.system<CanvasPainterHolder>();
    return holder && holder->painter() ? holder->painter()->stats() : CanvasPaintStats{};
}

} // namespace tp
