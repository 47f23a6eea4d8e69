#pragma once

namespace Modules {

// Registers NetworkStatus with the engine's type registry. Calling it again changes nothing.
void RegisterReachabilityTypes();

}  // namespace Modules
