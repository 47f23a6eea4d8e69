/*
 * Describes the analytics types to the engine's type registry in one function. An entry pairs a
 * C++ type with a namespace, a name and an assembly and adds, where they apply, its bases, fields,
 * constructor and start-up queue attribute. Contracts come first, then the cached records, the
 * services and the enums of the hooks. Types can later be found by these texts: the codec for
 * cached service types does so and throws on a name that is not registered.
 */
#include "ads_analytics/analytics/AnalyticsRegistration.h"

#include <optional>
#include <typeindex>

#include "ads_analytics/analytics/AnalyticsManager.h"
#include "ads_analytics/analytics/AnalyticsManagerSettings.h"
#include "ads_analytics/analytics/AnalyticsProcessor.h"
#include "ads_analytics/analytics/CachedAnalytics.h"
#include "ads_analytics/analytics/CommonEvents.h"
#include "engine/core/TypeInfo.h"
#include "framework/FrameworkRegistration.h"
#include "framework/initialization/InitQueueOrder.h"
#include "framework/initialization/InitQueueServiceAttribute.h"

namespace Modules {

void RegisterAnalyticsTypes() {
    // Entries below refer to framework types such as IInitializable and ServicesInitializer, so
    // those are registered first.
    RegisterFrameworkTypes();

    using Engine::TypeRegistry;
    using namespace Modules::Analytics;
    using namespace Modules::General::Abstraction;
    using Modules::General::InitializationQueue::IInitializableService;
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    namespace InitQueueOrder = Modules::General::InitializationQueue::InitQueueOrder;
    using Modules::General::ServicesInitialization::ServicesInitializer;
    // The contracts registered here belong to the assembly Modules.General, while the classes use
    // Modules.Analytics as both namespace and assembly. A stored assembly-qualified name is looked
    // up as text, so a changed name no longer matches one written earlier.
    const char* contracts = "Modules.General.Abstraction";
    const char* ns = "Modules.Analytics";
    const char* assembly = "Modules.Analytics";

    TypeRegistry::Register<IEventLogger>(contracts, "IEventLogger", "Modules.General").AsInterface();
    TypeRegistry::Register<ITypedEventLogger>(contracts, "ITypedEventLogger", "Modules.General")
        .AsInterface();
    TypeRegistry::Register<IUserPropertySetter>(contracts, "IUserPropertySetter", "Modules.General")
        .AsInterface();
    TypeRegistry::Register<ITypedUserPropertySetter>(contracts, "ITypedUserPropertySetter", "Modules.General")
        .AsInterface();
    TypeRegistry::Register<IAnalyticsService>(contracts, "IAnalyticsService", "Modules.General")
        .AsInterface()
        .Interface<Modules::General::ServicesInitialization::IInitializable>()
        .Interface<IEventLogger>()
        .Interface<IUserPropertySetter>();

    // The field texts are given apart from the member pointers, so renaming a C++ member leaves
    // the registered name as it was.
    TypeRegistry::Register<CachedEvent>(ns, "CachedEvent", assembly)
        .Field("type", &CachedEvent::type)
        .Field("eventName", &CachedEvent::eventName)
        .Field("parameters", &CachedEvent::parameters);
    TypeRegistry::Register<CachedUserProperty>(ns, "CachedUserProperty", assembly)
        .Field("type", &CachedUserProperty::type)
        .Field("name", &CachedUserProperty::name)
        .Field("value", &CachedUserProperty::value);

    TypeRegistry::Register<AnalyticsManagerSettings>(ns, "AnalyticsManagerSettings", assembly)
        .Interface<IAnalyticsManagerSettings>()
        .Constructor<>();
    // The attribute ties the manager to its place in the start-up order and to the contract
    // IAnalyticsManager.
    TypeRegistry::Register<AnalyticsManager>(ns, "AnalyticsManager", assembly)
        .Interface<IAnalyticsManager>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(InitQueueOrder::AnalyticsManager,
                                              std::optional<std::type_index>(typeid(IAnalyticsManager)));
    // The narrower logger and setter contracts are listed one by one beside IAnalyticsProcessor,
    // though the class itself names only that contract among its bases.
    TypeRegistry::Register<AnalyticsProcessor>(ns, "AnalyticsProcessor", assembly)
        .Base<ServicesInitializer>()
        .Interface<IAnalyticsProcessor>()
        .Interface<IEventLogger>()
        .Interface<ITypedEventLogger>()
        .Interface<IUserPropertySetter>()
        .Interface<ITypedUserPropertySetter>()
        .Interface<IInitializableService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(InitQueueOrder::AnalyticsProcessor,
                                              std::optional<std::type_index>(typeid(IAnalyticsProcessor)));

    // No constructor is registered because CommonEvents deletes its own.
    TypeRegistry::Register<CommonEvents>(ns, "CommonEvents", assembly);
    // The names are typed out by hand: an enumerator added to the header has no registered name
    // until a line is added here.
    TypeRegistry::RegisterNested<CommonEvents::LevelResult, CommonEvents>("LevelResult")
        .Value("Complete", CommonEvents::LevelResult::Complete)
        .Value("Fail", CommonEvents::LevelResult::Fail)
        .Value("Exit", CommonEvents::LevelResult::Exit)
        .Value("Reload", CommonEvents::LevelResult::Reload)
        .Value("Skip", CommonEvents::LevelResult::Skip);
    TypeRegistry::RegisterNested<CommonEvents::UnlockType, CommonEvents>("UnlockType")
        .Value("Free", CommonEvents::UnlockType::Free)
        .Value("InApp", CommonEvents::UnlockType::InApp)
        .Value("Ads", CommonEvents::UnlockType::Ads)
        .Value("Progress", CommonEvents::UnlockType::Progress)
        .Value("Roulette", CommonEvents::UnlockType::Roulette)
        .Value("DailyGift", CommonEvents::UnlockType::DailyGift)
        .Value("Other", CommonEvents::UnlockType::Other);
}

}  // namespace Modules
