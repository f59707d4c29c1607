#pragma once

namespace tp {

// Registers MeshRenderer, Light and the "material" asset kind (materials/<name>.json); safe to
// call twice. Needs no GL: the components are plain data.
void registerRender();

} // namespace tp
