#pragma once

namespace Engine {

// Registers every type the engine gives the game with the type registry: the disposal contract, the
// scene objects, resources, UI widgets, 2D physics, rendering and media. The one call a program or a
// test makes for the engine; calling it again changes nothing.
void RegisterTypes();

}  // namespace Engine
