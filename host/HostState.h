#pragma once

// Returns the host library's process-wide state to a fresh start, after the framework's
// (ResetFrameworkState, and with it everything below): the object pools' manager, the attached
// application host, the pipeline executor and the play-games bridge; the model singletons' instances go
// with the framework's per-type state, and the engine's active social platform with the engine's state.
// Main thread, between frames only.
void ResetHostState();
