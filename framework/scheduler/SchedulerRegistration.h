#pragma once

namespace Modules {

// Registers IScheduler and Scheduler (a behaviour the start-up queue starts at order -250 and publishes
// as IScheduler) with the engine's type registry, after the engine's scene types. Calling it again
// changes nothing.
void RegisterSchedulerTypes();

}  // namespace Modules
