#pragma once

namespace Sdk {

// Registers the engine's types, then the SDK stand-ins' types that the game's data names (the
// mediation SDK's banner position). Calling it again changes nothing.
void RegisterTypes();

}  // namespace Sdk
