#pragma once

// Returns the host library's process-wide state to a fresh start, after the framework's
// (ResetFrameworkState, and with it everything below): the object pools' manager, the attached
// application host, the pipeline executor, the play-games bridge and the engine's active social platform.
// A model singleton's instance is per model type and is reset by its own
// DataModelSingleton<T>::ResetInstance. Tests call it between cases.
void ResetHostState();
