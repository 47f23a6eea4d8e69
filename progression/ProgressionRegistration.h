#pragma once

// Registers every type of the progression library (the rewards, the sweet shop and the metagame room
// around the levels), and of the libraries below it, with the type registry. Idempotent; the host calls
// it once at start, tests in their setup. It also makes ResetProgressionState the reset of a soft restart
// (SetGameRestartReset), so that the restart forgets this library's statics too.
void RegisterProgressionTypes();
