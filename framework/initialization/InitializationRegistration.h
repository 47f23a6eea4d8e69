#pragma once

namespace Modules {

// Registers the start-up queue's types (the service contract, the status, the configuration asset) and
// the singleton contract with the engine's type registry, after the engine's resource types. Calling it
// again changes nothing.
void RegisterInitializationTypes();

}  // namespace Modules
