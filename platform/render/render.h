// The render library's part of the content: its components and asset kinds.
#pragma once

namespace tp {

// Registers MeshRenderer, Light and the "material" (materials/<name>.json) and "texture"
// (textures/<name>.png) asset kinds; safe to call twice. Needs no GL: the components are plain
// data.
void registerRender();

} // namespace tp
