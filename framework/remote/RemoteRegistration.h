#pragma once

namespace Modules {

// Registers the remote availability switch (RemoteAvailabilityService, start-up order 3, not published),
// its A/B data class and the RequiredAbDataStorage settings asset with the engine's type registry, after
// the engine's resource types. Calling it again changes nothing.
void RegisterRemoteTypes();

}  // namespace Modules
