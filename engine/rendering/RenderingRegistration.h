#pragma once

namespace Engine {

// Registers the rendering types (shaders, materials, meshes, renderers, mesh filters, cameras, particle
// systems) and the 2D colliders with their serialized fields, after the resource and UI asset types they
// use. Safe to call
// more than once.
void RegisterRenderingTypes();

}  // namespace Engine
