#pragma once

namespace Engine {

// Registers Collider2D and BoxCollider2D with their serialized fields, after the scene types. Safe to call
// more than once.
void RegisterPhysics2DTypes();

}  // namespace Engine
