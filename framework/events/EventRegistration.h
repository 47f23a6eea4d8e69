#pragma once

namespace Modules {

// Registers the event hub's contracts, the hub and its scope, and the framework's event classes with the
// engine's type registry. Needs Engine::IDisposable registered first; calling it again changes nothing.
void RegisterEventTypes();

}  // namespace Modules
