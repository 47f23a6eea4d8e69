#pragma once

// Registers every type of the game's application shell, and of the libraries below it, with the
// type registry. Idempotent; the host calls it once at start, tests in their setup.
void RegisterShellTypes();
