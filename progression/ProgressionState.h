#pragma once

// Returns the progression library's process-wide state, and that of the libraries below it, to a fresh
// start. For restarts and test fixtures.
void ResetProgressionState();
