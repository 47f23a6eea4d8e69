/*
 * Describes the scheduler to the type registry: the interface first, then the class with its base,
 * interface, default constructor and start-up attribute.
 */
#include "framework/scheduler/SchedulerRegistration.h"

#include <optional>
#include <typeindex>

#include "engine/EngineRegistration.h"
#include "engine/core/TypeInfo.h"
#include "framework/initialization/InitQueueOrder.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/scheduler/Scheduler.h"

namespace Modules {

void RegisterSchedulerTypes() {
    using Engine::TypeRegistry;
    using Modules::General::IScheduler;
    using Modules::General::Scheduler;
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    namespace InitQueueOrder = Modules::General::InitializationQueue::InitQueueOrder;

    // Comes first because the Scheduler entry below names Engine::Behaviour as its base.
    Engine::RegisterTypes();
    TypeRegistry::Register<IScheduler>("Modules.General", "IScheduler", "Modules.General").AsInterface();
    // The attribute carries two things for the start-up queue: the position in the start order and
    // IScheduler as the type to publish the instance under, so that callers can look it up by
    // interface.
    TypeRegistry::Register<Scheduler>("Modules.General", "Scheduler", "Modules.General")
        .Base<Engine::Behaviour>()
        .Interface<IScheduler>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(InitQueueOrder::Scheduler,
                                              std::optional<std::type_index>(typeid(IScheduler)));
}

}  // namespace Modules
