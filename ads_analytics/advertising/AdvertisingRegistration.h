#pragma once

namespace Modules {

// Registers the ad module's contracts, settings record, managers and inactivity timer with the engine's
// type registry, after the framework's types. Calling it again changes nothing.
void RegisterAdvertisingTypes();

}  // namespace Modules
