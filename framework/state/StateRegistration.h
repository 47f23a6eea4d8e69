#pragma once

namespace Modules {

// Registers the state service and its contract with the engine's type registry, with the start-up order
// and abstraction the start-up queue reads. Calling it again changes nothing.
void RegisterStateTypes();

}  // namespace Modules
