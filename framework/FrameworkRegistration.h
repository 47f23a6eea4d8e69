#pragma once

// Registers the framework's types with the engine's type registry: the service container's
// contracts, the framework's service contracts and its enumerations. The host calls it at start and
// tests in their setup, before the first use of the framework; calling it again changes nothing.
void RegisterFrameworkTypes();
