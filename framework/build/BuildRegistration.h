#pragma once

namespace Modules {

// Registers the build pieces with the engine's type registry, after the engine's scene and resource
// types: the settings asset TargetSettings with its per-store records, and the debug panel switch
// CustomGUI. Calling it again changes nothing.
void RegisterBuildTypes();

}  // namespace Modules
