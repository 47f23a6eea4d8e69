#pragma once

// Returns the host library's process-wide state to a fresh start: the object pools' manager. Tests call
// it between cases.
void ResetHostState();
