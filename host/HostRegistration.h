#pragma once

// Registers the host library's types with the engine's type registry, after the framework's. The host
// calls it at start and tests in their setup; calling it again changes nothing.
void RegisterHostTypes();
