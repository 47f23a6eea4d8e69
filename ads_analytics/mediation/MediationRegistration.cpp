/*
 * Fills the type registry with the mediation adapter's classes: for each one the namespace, name
 * and assembly text, its base or interfaces, a constructor without arguments and, where given, its
 * fields and its place in the initialization queue. RegisterAdvertisingTypes runs first, then the
 * adapter's settings, services and behaviours follow, and the tracking service comes last. Code
 * that knows a class only by its text name can then reach it through the registry.
 */
#include "ads_analytics/mediation/MediationRegistration.h"

#include <optional>
#include <typeindex>

#include "ads_analytics/advertising/AdvertisingRegistration.h"
#include "ads_analytics/mediation/MaxAdvertisingServiceImplementor.h"
#include "ads_analytics/mediation/MaxDebuggerService.h"
#include "ads_analytics/mediation/MaxPrivacyManager.h"
#include "ads_analytics/mediation/ZqMaxSettings.h"
#include "ads_analytics/tracking/AdsNecessaryInfoServiceImplementation.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "framework/initialization/InitQueueOrder.h"
#include "framework/initialization/InitQueueServiceAttribute.h"

namespace Modules {

void RegisterMediationTypes() {
    RegisterAdvertisingTypes();

    using Engine::TypeRegistry;
    using Modules::General::Abstraction::IAdvertisingNecessaryInfo;
    using Modules::General::Abstraction::IAdvertisingService;
    using Modules::General::Abstraction::IPrivacyManager;
    using Modules::General::InitializationQueue::IInitializableService;
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    namespace InitQueueOrder = Modules::General::InitializationQueue::InitQueueOrder;
    using namespace Modules::Max;
    // Shared by the registrations below except the last, which belongs to another namespace and
    // assembly.
    const char* ns = "Modules.Max";
    const char* assembly = "Modules.Max";

    // Each Field ties a text name to a member through its pointer. The compiler cannot check the
    // text, so after renaming a member the pointer fails to build while the text stays as it was.
    // consentApiClassesNamesIncludingAssemblies is tied to the field itself, not to its accessor
    // of nearly the same name. The static DefaultAdapters is not listed; its values come in as the
    // initial value of EnabledAdapters.
    TypeRegistry::Register<ZqMaxSettings>(ns, "ZqMaxSettings", assembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("ConsentApiClassesNames", &ZqMaxSettings::ConsentApiClassesNames)
        .Field("SdkKey", &ZqMaxSettings::SdkKey)
        .Field("IsDebuggerEnabled", &ZqMaxSettings::IsDebuggerEnabled)
        .Field("IsBannerEnabled", &ZqMaxSettings::IsBannerEnabled)
        .Field("BannerId", &ZqMaxSettings::BannerId)
        .Field("IsInterstitialEnabled", &ZqMaxSettings::IsInterstitialEnabled)
        .Field("InterstitialId", &ZqMaxSettings::InterstitialId)
        .Field("IsRewardedEnabled", &ZqMaxSettings::IsRewardedEnabled)
        .Field("RewardedId", &ZqMaxSettings::RewardedId)
        .Field("BannerPosition", &ZqMaxSettings::BannerPosition)
        .Field("PhoneBannerWidth", &ZqMaxSettings::PhoneBannerWidth)
        .Field("TabletBannerWidth", &ZqMaxSettings::TabletBannerWidth)
        .Field("EnableAdaptiveBanners", &ZqMaxSettings::EnableAdaptiveBanners)
        .Field("ForceBanners", &ZqMaxSettings::ForceBanners)
        .Field("ShouldStopAutoRefreshOnAdExpand", &ZqMaxSettings::ShouldStopAutoRefreshOnAdExpand)
        .Field("PrivacyUrl", &ZqMaxSettings::PrivacyUrl)
        .Field("TermsUrl", &ZqMaxSettings::TermsUrl)
        .Field("EnabledAdapters", &ZqMaxSettings::EnabledAdapters)
        .Field("consentApiClassesNamesIncludingAssemblies",
               &ZqMaxSettings::consentApiClassesNamesIncludingAssemblies);

    // Carries both a queue order and the type IPrivacyManager in its queue attribute, while its
    // interfaces also include IInitializableService. The second argument of that attribute can be
    // left out, as the registration of MaxDebuggerService does.
    TypeRegistry::Register<MaxPrivacyManager>(ns, "MaxPrivacyManager", assembly)
        .Base<Engine::Behaviour>()
        .Interface<IPrivacyManager>()
        .Interface<IInitializableService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(InitQueueOrder::MaxPrivacyManager,
                                              std::optional<std::type_index>(typeid(IPrivacyManager)))
        .Field("PrivacyUrl", &MaxPrivacyManager::PrivacyUrl)
        .Field("TermsUrl", &MaxPrivacyManager::TermsUrl)
        .Field("canvas", &MaxPrivacyManager::canvas)
        .Field("eventSystem", &MaxPrivacyManager::eventSystem);
    TypeRegistry::Register<MaxDebuggerService>(ns, "MaxDebuggerService", assembly)
        .Interface<IInitializableService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(InitQueueOrder::MaxDebuggerService);
    // A behaviour without interface or queue attribute, so this registration gives it no place in
    // the initialization queue.
    TypeRegistry::Register<MaxDebuggerEnabler>(ns, "MaxDebuggerEnabler", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    // Registered under IAdvertisingService without a queue attribute, unlike the privacy manager
    // and the debugger service.
    TypeRegistry::Register<MaxAdvertisingServiceImplementor>(ns, "MaxAdvertisingServiceImplementor", assembly)
        .Interface<IAdvertisingService>()
        .Constructor<>();

    TypeRegistry::Register<Modules::Advertising::AdsNecessaryInfoServiceImplementation>(
        "Modules.Advertising", "AdsNecessaryInfoServiceImplementation", "Modules.Advertising")
        .Interface<IAdvertisingNecessaryInfo>()
        .Constructor<>();
}

}  // namespace Modules
