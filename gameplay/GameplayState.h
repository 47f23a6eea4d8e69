#pragma once

// Returns the gameplay library's process-wide state to a fresh start. For restarts and test fixtures.
void ResetGameplayState();
