#pragma once

namespace Modules {

// Registers the analytics manager, processor, settings, cached records and hooks with the engine's type
// registry, after the framework's types. Calling it again changes nothing.
void RegisterAnalyticsTypes();

}  // namespace Modules
