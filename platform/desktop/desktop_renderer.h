// What a desktop run installs to draw the engine's world and canvases.
#pragma once

namespace tp {

class Engine;
class GlContext;

// Adds what draws the engine's world and canvases on the context in the render phase, and
// makes it the engine's screen capturer. The only place that knows the renderers' types.
void installDesktopRenderer(Engine& engine, GlContext& gl);

} // namespace tp
