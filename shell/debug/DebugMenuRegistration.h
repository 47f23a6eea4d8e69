#pragma once

// Registers the cheat menu, its rows, the cheat components and the debug window with the type registry
// (and what they build on). Idempotent.
void RegisterDebugMenuTypes();
