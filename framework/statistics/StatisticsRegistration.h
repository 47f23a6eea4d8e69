#pragma once

namespace Modules {

// Registers the statistics manager, the advertising-identifier service and their contracts with the
// engine's type registry, after the start-up queue's types. Calling it again changes nothing.
void RegisterStatisticsTypes();

}  // namespace Modules
