#pragma once

// Registers the types of shell/storage (and what they build on) with the type registry. Idempotent.
void RegisterStorageTypes();
