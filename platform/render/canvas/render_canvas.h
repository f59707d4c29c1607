// The canvas painter's part of the content: the sprite asset kind.
#pragma once

namespace tp {

// Registers the "sprite" asset kind (content/sprites/<name>.png); safe to call twice.
void registerRenderCanvas();

} // namespace tp
