/*
 * Enters the scheduler's interface and class in the type registry, together with the start-up data
 * attached to the class.
 */
#include "framework/scheduler/SchedulerTypes.h"

#include <optional>
#include <typeindex>

#include "engine/core/TypeInfo.h"
#include "engine/scene/SceneTypes.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/scheduler/Scheduler.h"

void RegisterSchedulerTypes() {
    using Engine::TypeRegistry;
    using Modules::General::IScheduler;
    using Modules::General::Scheduler;
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;

    // The scene types go in first, since Scheduler's entry refers to Engine::Behaviour as its
    // base.
    Engine::RegisterSceneTypes();
    TypeRegistry::Register<IScheduler>("Modules.General", "IScheduler", "Modules.General").AsInterface();
    // The attribute pairs start order -250 with IScheduler, the service type the instance is
    // published under.
    TypeRegistry::Register<Scheduler>("Modules.General", "Scheduler", "Modules.General")
        .Base<Engine::Behaviour>()
        .Interface<IScheduler>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(-250, std::optional<std::type_index>(typeid(IScheduler)));
}
