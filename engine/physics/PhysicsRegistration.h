#pragma once

namespace Engine {

// Registers the 3D colliders with their serialized fields, after the scene types. Safe to call more than
// once.
void RegisterPhysicsTypes();

}  // namespace Engine
