#pragma once

namespace Modules {

// Registers the services initializer and the back-end contract it drives with the engine's type
// registry. Calling it again changes nothing.
void RegisterServicesInitializationTypes();

}  // namespace Modules
