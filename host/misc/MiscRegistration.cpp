/*
 * Describes this group of classes to the engine's type registry, so that they can be found by
 * name, constructed and have their fields reached. RegisterMiscTypes is the single entry point: it
 * runs the engine's own registration, then one helper for each group of types. Each entry gives a
 * namespace, a type name and an assembly name as text, then chains on the base, interfaces,
 * constructor, fields and attributes. The texts are separate from the C++ names, so renaming a
 * class or member leaves its registered name as it was.
 */
#include "host/misc/MiscRegistration.h"

#include <optional>
#include <typeindex>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "engine/resources/GraphicAssets.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/Behaviour.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/singletons/SingletonBehaviour.h"
#include "host/misc/EngineNotificationSettings.h"
#include "host/misc/InitializationQueueSample.h"
#include "host/misc/ObjectPool.h"
#include "host/misc/PlatformUtilities.h"
#include "host/misc/Pool.h"
#include "host/misc/PoolableReference.h"
#include "host/misc/ZqNotificationSettings.h"

namespace {

using Engine::TypeRegistry;

// The two interfaces are marked with AsInterface and get no constructor, while PoolableObject can
// be constructed and exposes no fields.
void RegisterPoolTypes() {
    using namespace Modules::General::Pool;
    const char* ns = "Modules.General.Pool";
    const char* assembly = "Modules.General";

    TypeRegistry::Register<IPoolRestorable>(ns, "IPoolRestorable", assembly).AsInterface();
    TypeRegistry::Register<IPoolRespawnable>(ns, "IPoolRespawnable", assembly).AsInterface();
    TypeRegistry::Register<PoolableObject>(ns, "PoolableObject", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
}

// These types have their own namespace text but share the assembly name of the current pool types.
void RegisterObsoletePoolTypes() {
    using namespace Modules::General::Obsolete;
    const char* ns = "Modules.General.Obsolete";
    const char* assembly = "Modules.General";

    TypeRegistry::Register<IPoolCallback>(ns, "IPoolCallback", assembly).AsInterface();
    // The first field is registered as "template", but its member is template_ because the plain
    // word is a C++ keyword. The last two fields expose the pool's counts beside its
    // configuration.
    TypeRegistry::Register<ObjectPool>(ns, "ObjectPool", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("template", &ObjectPool::template_)
        .Field("Parent", &ObjectPool::Parent)
        .Field("preInstantiateCount", &ObjectPool::preInstantiateCount)
        .Field("autoExtend", &ObjectPool::autoExtend)
        .Field("currentCount", &ObjectPool::currentCount)
        .Field("countInPool", &ObjectPool::countInPool);
    // Exposes the link to the pool and the in-pool flag together with the distance and lifetime
    // settings. A member added to the class stays out of the registry until it gets a Field line
    // here.
    TypeRegistry::Register<PoolableObjectInfo>(ns, "PoolableObjectInfo", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("poolReference", &PoolableObjectInfo::poolReference)
        .Field("inPool", &PoolableObjectInfo::inPool)
        .Field("distanceToPutToPoolX", &PoolableObjectInfo::distanceToPutToPoolX)
        .Field("distanceToPutToPoolRightX", &PoolableObjectInfo::distanceToPutToPoolRightX)
        .Field("distanceToPutToPoolY", &PoolableObjectInfo::distanceToPutToPoolY)
        .Field("distanceToPutToPoolZ", &PoolableObjectInfo::distanceToPutToPoolZ)
        .Field("checkX", &PoolableObjectInfo::checkX)
        .Field("checkRightX", &PoolableObjectInfo::checkRightX)
        .Field("checkY", &PoolableObjectInfo::checkY)
        .Field("checkZ", &PoolableObjectInfo::checkZ)
        .Field("isDisappearDistanceZFixed", &PoolableObjectInfo::isDisappearDistanceZFixed)
        .Field("checkLifeTime", &PoolableObjectInfo::checkLifeTime)
        .Field("lifeTime", &PoolableObjectInfo::lifeTime)
        .Field("lifeTimeCounter", &PoolableObjectInfo::lifeTimeCounter);
    // Registered with the singleton interface as well as its base, and with no fields.
    TypeRegistry::Register<PoolManager>(ns, "PoolManager", assembly)
        .Base<Engine::Behaviour>()
        .Interface<Modules::General::ISingletonBehaviour>()
        .Constructor<>();
}

// Both settings classes are scriptable objects rather than behaviours, and they share one assembly
// name although their namespaces differ.
void RegisterNotificationTypes() {
    using Modules::Notification::EngineNotificationSettings;
    using Modules::Notification::Obsolete::ZqNotificationSettings;

    // Only the five instance members are listed. The channel id, name and description are static
    // constants, so they are not fields of the asset.
    TypeRegistry::Register<EngineNotificationSettings>("Modules.Notification", "EngineNotificationSettings",
                                                       "Modules.Notification")
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("defaultEnabledNotifications", &EngineNotificationSettings::defaultEnabledNotifications)
        .Field("smallIconName", &EngineNotificationSettings::smallIconName)
        .Field("largeIconName", &EngineNotificationSettings::largeIconName)
        .Field("showInForeground", &EngineNotificationSettings::showInForeground)
        .Field("autoSendRequest", &EngineNotificationSettings::autoSendRequest);
    TypeRegistry::Register<ZqNotificationSettings>("Modules.Notification.Obsolete", "ZqNotificationSettings",
                                                   "Modules.Notification")
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("notificationIconTexture", &ZqNotificationSettings::notificationIconTexture)
        .Field("viewIconTexture", &ZqNotificationSettings::viewIconTexture)
        .Field("viewBackgroundTexture", &ZqNotificationSettings::viewBackgroundTexture)
        .Field("titleColor", &ZqNotificationSettings::titleColor)
        .Field("descriptionColor", &ZqNotificationSettings::descriptionColor);
}

// Registers the queue sample and, after it, three behaviours from the parent namespace.
void RegisterSampleTypes() {
    using namespace Modules::General::InitializationQueue::Sample;
    using Modules::General::InitializationQueue::IInitializableService;
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    const char* ns = "Modules.General.InitializationQueue.Sample";
    const char* assembly = "Modules.General";
    using Bound = std::optional<std::type_index>;
    using Dependencies = std::vector<std::optional<std::type_index>>;

    // The interfaces are registered in their own right, and the attributes below name them through
    // typeid as the types the services are bound to.
    TypeRegistry::Register<IServiceA>(ns, "IServiceA", assembly).AsInterface();
    TypeRegistry::Register<IServiceB>(ns, "IServiceB", assembly).AsInterface();
    TypeRegistry::Register<IServiceC>(ns, "IServiceC", assembly).AsInterface();
    // The attribute carries the queue order, the interface the service is bound to and its
    // dependencies. Lower orders start first, so 10 puts A after B with 1 and C with -1. The
    // dependency list is empty, which leaves the order value alone to place A last.
    TypeRegistry::Register<ServiceA>(ns, "ServiceA", assembly)
        .Interface<IInitializableService>()
        .Interface<IServiceA>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(10, Bound(typeid(IServiceA)), Dependencies{});
    // Has the same order and bound interface as ServiceA, so it can take that place without
    // changes to code that asks for IServiceA.
    TypeRegistry::Register<ServiceAMock>(ns, "ServiceAMock", assembly)
        .Interface<IInitializableService>()
        .Interface<IServiceA>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(10, Bound(typeid(IServiceA)), Dependencies{});
    TypeRegistry::Register<ServiceB>(ns, "ServiceB", assembly)
        .Interface<IInitializableService>()
        .Interface<IServiceB>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(1, Bound(typeid(IServiceB)), Dependencies{});
    // The only sample service with a Behaviour base, which is why the queue is given a template
    // object for it. Its order of -1 is the lowest of the three, so it starts first although it is
    // added last.
    TypeRegistry::Register<ServiceC>(ns, "ServiceC", assembly)
        .Base<Engine::Behaviour>()
        .Interface<IInitializableService>()
        .Interface<IServiceC>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(-1, Bound(typeid(IServiceC)), Dependencies{});
    // Exposes the template reference that Awake passes to the queue for ServiceC.
    TypeRegistry::Register<TestInitializationQueue>(ns, "TestInitializationQueue", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("serviceCTemplate", &TestInitializationQueue::serviceCTemplate);

    using namespace Modules::General;
    // This entry and the two after it spell out "Modules.General", because ns still holds the
    // sample namespace; the assembly text is the same for both and is reused.
    TypeRegistry::Register<ZqApplicationVersionComparator>("Modules.General",
                                                           "ZqApplicationVersionComparator", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    TypeRegistry::Register<ZqApplicationWebViewController>("Modules.General",
                                                           "ZqApplicationWebViewController", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    TypeRegistry::Register<ZqCountryCodeRegister>("Modules.General", "ZqCountryCodeRegister", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
}

}  // namespace

// Engine types go first because the later entries name engine classes such as Behaviour and
// ScriptableObject as their bases. A new helper has to be called from here, since the helpers are
// local to this source and nothing else can reach them.
void RegisterMiscTypes() {
    Engine::RegisterTypes();
    RegisterPoolTypes();
    RegisterObsoletePoolTypes();
    RegisterNotificationTypes();
    RegisterSampleTypes();
}
