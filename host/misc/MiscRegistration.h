#pragma once

// Registers the types of the host's small services: pools, notifications, interop callbacks and the
// start-up queue samples.
void RegisterMiscTypes();
