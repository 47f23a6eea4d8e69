/*
 * Describes the event hub's types to the engine's type registry by namespace, name and assembly,
 * together with the interfaces they implement and, for the hub and the event, a constructor
 * without arguments. The hub's interfaces are registered before the types that list them.
 */
#include "framework/events/EventRegistration.h"

#include "engine/core/Disposable.h"
#include "engine/core/TypeInfo.h"
#include "framework/events/EventAggregator.h"
#include "framework/events/IEvent.h"
#include "framework/events/IEventAggregator.h"
#include "framework/events/ISubscribersCollection.h"
#include "framework/events/PrivacyPersonalDataDeletingDetected.h"

namespace Modules {

void RegisterEventTypes() {
    using namespace Modules::Tessel::Ioc;
    using Engine::TypeRegistry;
    const char* ns = "Modules.Tessel.Ioc";
    const char* assembly = "Modules.Tessel";

    TypeRegistry::Register<IEvent>(ns, "IEvent", assembly).AsInterface();
    TypeRegistry::Register<ISubscribersCollection>(ns, "ISubscribersCollection", assembly).AsInterface();
    TypeRegistry::Register<IEventAggregator>(ns, "IEventAggregator", assembly).AsInterface();
    TypeRegistry::Register<IEventAggregatorScope>(ns, "IEventAggregatorScope", assembly)
        .Interface<ISubscribersCollection>()
        .Interface<Engine::IDisposable>()
        .AsInterface();
    TypeRegistry::Register<EventAggregator>(ns, "EventAggregator", assembly)
        .Interface<IEventAggregator>()
        .Interface<ISubscribersCollection>()
        .Constructor<>();
    // No constructor is registered: a scope cannot be built without a hub, and CreateScope
    // supplies one.
    TypeRegistry::RegisterNested<EventAggregator::Scope, EventAggregator>("Scope")
        .Interface<IEventAggregatorScope>();

    using Modules::General::Abstraction::PrivacyPersonalDataDeletingDetected;
    // This event belongs to another namespace and assembly than the hub, so it does not use the
    // shared names above.
    TypeRegistry::Register<PrivacyPersonalDataDeletingDetected>(
        "Modules.General.Abstraction", "PrivacyPersonalDataDeletingDetected", "Modules.General")
        .Interface<IEvent>()
        .Constructor<>();
}

}  // namespace Modules
