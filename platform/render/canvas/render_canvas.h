#pragma once

namespace tp {

// Registers the "sprite" asset kind (content/sprites/<name>.png); safe to call twice.
void registerRenderCanvas();

} // namespace tp
