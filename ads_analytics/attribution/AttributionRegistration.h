#pragma once

namespace Modules {

// Registers the attribution service, its settings asset and its callback object with the engine's type
// registry, after the analytics types. Calling it again changes nothing.
void RegisterAttributionTypes();

}  // namespace Modules
