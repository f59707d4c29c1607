// What a desktop run installs to draw the engine's world and canvases.
#pragma once

#include <platform/render/canvas/canvas_renderer.h>

namespace tp {

class Engine;
class GlContext;

// Adds what draws the engine's world and canvases on the context in the render phase, and
// makes it the engine's screen capturer. The only place that knows the renderers' types.
void installDesktopRenderer(Engine& engine, GlContext& gl);
// What the engine's canvas painter did so far; all zero when it has none.
CanvasPaintStats canvasPaintStats(const Engine& engine);

} // namespace tp
