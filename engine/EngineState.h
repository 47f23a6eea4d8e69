#pragma once

namespace Engine {

// Returns the engine's process-wide state to a fresh start, as a new process has it: every object is
// destroyed (their OnDisable and OnDestroy run while the rest is still in place), routines stop, the
// cached assets are forgotten, tweens are dropped and sounds forgotten, pending delays are cancelled and
// manual time ends, the interop handles are released, and time, input, the screen, the system facts,
// quality, the application's settings and events, the scene and log events, the debug console, rendering,
// sorting layers, layer names, haptics, the active social platform, the wall clock and the main-thread
// queue go back to their defaults. It keeps what the host opened once on the outside world: the
// preferences store, the resources root, the log level and the host's frame steps. Main thread, between
// frames only (inside a frame it logs an error and the scenes stay).
void ResetState();

}  // namespace Engine
