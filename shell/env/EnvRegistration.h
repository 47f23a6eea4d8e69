#pragma once

// Registers the composition root, the gameplay rules, the user-activity checker and the engine dispatcher
// with the type registry (and what they build on). Idempotent.
void RegisterEnvTypes();
