/*
 * Describes the simulated ad network to the type registry, so that its types, fields and enum
 * members can be found by name. RegisterSimulatedAdTypes is the entry point: it runs the
 * advertising registration first, then the two helpers for enums and settings records, and last
 * registers the settings asset, the scene behaviours, the module implementors and the service.
 * Names are passed as strings beside the C++ members, so a renamed or added member has to be
 * changed here by hand too.
 */
#include "ads_analytics/simulated/SimulatedAdRegistration.h"

#include "ads_analytics/advertising/AdvertisingRegistration.h"
#include "ads_analytics/advertising/IAdvertisingService.h"
#include "ads_analytics/advertising/IEventAds.h"
#include "ads_analytics/simulated/AdModuleSettings.h"
#include "ads_analytics/simulated/AdvertisingEditorCanvas.h"
#include "ads_analytics/simulated/AdvertisingEditorModuleImplementors.h"
#include "ads_analytics/simulated/AdvertisingEditorSettings.h"
#include "ads_analytics/simulated/BannerView.h"
#include "ads_analytics/simulated/CustomBannerSettings.h"
#include "ads_analytics/simulated/EditorAdvertisingServiceImplementor.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/Behaviour.h"

namespace {

// The ad contract's enumerations, which the settings asset names by member.
void RegisterAdContractEnums() {
    using namespace Modules::General::Abstraction;
    using Engine::TypeRegistry;
    // Namespace and assembly differ for these enums: the namespace has the extra Abstraction part,
    // while the assembly stops at Modules.General.
    const char* ns = "Modules.General.Abstraction";
    const char* assembly = "Modules.General";
    // Members are registered by name and value together, so the order of these calls does not
    // decide the numbers. A member added to the enum has no registered name until it gets a line
    // here.
    TypeRegistry::Register<AdModule>(ns, "AdModule", assembly)
        .Value("None", AdModule::None)
        .Value("RewardedVideo", AdModule::RewardedVideo)
        .Value("Interstitial", AdModule::Interstitial)
        .Value("Banner", AdModule::Banner);
    // The same member names cover good and bad outcomes alike; Skip, NoInternet and NotAvailable
    // are separate results, not kinds of Error.
    TypeRegistry::Register<AdActionResultType>(ns, "AdActionResultType", assembly)
        .Value("Error", AdActionResultType::Error)
        .Value("Success", AdActionResultType::Success)
        .Value("Skip", AdActionResultType::Skip)
        .Value("NoInternet", AdActionResultType::NoInternet)
        .Value("NotAvailable", AdActionResultType::NotAvailable);
}

// Registers the plain data records that the settings asset is made of, together with the types
// nested in them. None of them gets a Constructor entry, unlike the asset and the behaviours
// registered later.
void RegisterSettingsRecords() {
    using namespace Modules::Advertising;
    using Engine::TypeRegistry;
    using BannerSizeType = CustomBannerSettings::BannerSizeType;
    using BannerPosition = CustomBannerSettings::BannerPosition;
    using DeviceDPI = CustomBannerSettings::DeviceDPI;
    const char* ns = "Modules.Advertising";
    const char* assembly = "Modules.Advertising";

    // The shared base of the per-format settings. It is registered ahead of the three records
    // below that name it as their Base, and its three fields are listed only here.
    TypeRegistry::Register<AdModuleSettings>(ns, "AdModuleSettings", assembly)
        .Field("firstLoadDelay", &AdModuleSettings::firstLoadDelay)
        .Field("reloadDelay", &AdModuleSettings::reloadDelay)
        .Field("hotKeys", &AdModuleSettings::hotKeys);
    // A nested type is registered with its enclosing type as the second template argument, so only
    // the short name is given and no namespace or assembly.
    TypeRegistry::RegisterNested<AdModuleSettings::AdCloseStatusHotKey, AdModuleSettings>(
        "AdCloseStatusHotKey")
        .Field("hotkey", &AdModuleSettings::AdCloseStatusHotKey::hotkey)
        .Field("closeResultType", &AdModuleSettings::AdCloseStatusHotKey::closeResultType);
    // Adds no field of its own, so a field such as reloadDelay is reached through the base entry.
    // RewardedVideoSettings below works the same way.
    TypeRegistry::Register<InterstitialSettings>(ns, "InterstitialSettings", assembly)
        .Base<AdModuleSettings>();
    TypeRegistry::Register<RewardedVideoSettings>(ns, "RewardedVideoSettings", assembly)
        .Base<AdModuleSettings>();
    // Stands alone without the AdModuleSettings base, so it has no load delays or hot keys.
    TypeRegistry::Register<VideoSettings>(ns, "VideoSettings", assembly)
        .Field("fullScreenAdDuration", &VideoSettings::fullScreenAdDuration)
        .Field("interstitialCloseButtonDelay", &VideoSettings::interstitialCloseButtonDelay)
        .Field("shouldUseUnscaledDeltaTime", &VideoSettings::shouldUseUnscaledDeltaTime);
    // Declares nine fields of its own on top of the base's three, twelve in all. The base fields
    // are not repeated here.
    TypeRegistry::Register<CustomBannerSettings>(ns, "CustomBannerSettings", assembly)
        .Base<AdModuleSettings>()
        .Field("sizeType", &CustomBannerSettings::sizeType)
        .Field("position", &CustomBannerSettings::position)
        .Field("customBannerSize", &CustomBannerSettings::customBannerSize)
        .Field("useNotchArea", &CustomBannerSettings::useNotchArea)
        .Field("notchAreaSize", &CustomBannerSettings::notchAreaSize)
        .Field("useHomeButtonArea", &CustomBannerSettings::useHomeButtonArea)
        .Field("homeButtonAreaSize", &CustomBannerSettings::homeButtonAreaSize)
        .Field("currentDeviceDPI", &CustomBannerSettings::currentDeviceDPI)
        .Field("customDeviceDPI", &CustomBannerSettings::customDeviceDPI);
    // The three enums nested in CustomBannerSettings follow their enclosing record. Their
    // registered names match the C++ member names exactly, prefix and underscore included, as in
    // BannerType_320x50.
    TypeRegistry::RegisterNested<BannerSizeType, CustomBannerSettings>("BannerSizeType")
        .Value("BannerType_320x50", BannerSizeType::BannerType_320x50)
        .Value("BannerType_300x250", BannerSizeType::BannerType_300x250)
        .Value("BannerType_728x90", BannerSizeType::BannerType_728x90)
        .Value("BannerType_160x600", BannerSizeType::BannerType_160x600)
        .Value("BannerType_Custom", BannerSizeType::BannerType_Custom);
    // Top and Bottom are members in their own right beside the four corners; there is no TopCenter
    // or BottomCenter name to look up.
    TypeRegistry::RegisterNested<BannerPosition, CustomBannerSettings>("BannerPosition")
        .Value("Top", BannerPosition::Top)
        .Value("Bottom", BannerPosition::Bottom)
        .Value("TopLeft", BannerPosition::TopLeft)
        .Value("TopRight", BannerPosition::TopRight)
        .Value("BottomLeft", BannerPosition::BottomLeft)
        .Value("BottomRight", BannerPosition::BottomRight);
    // Custom is a member like the named devices, and None is registered as well, so both can be
    // looked up by name.
    TypeRegistry::RegisterNested<DeviceDPI, CustomBannerSettings>("DeviceDPI")
        .Value("None", DeviceDPI::None)
        .Value("Iphone5", DeviceDPI::Iphone5)
        .Value("Iphone7Plus", DeviceDPI::Iphone7Plus)
        .Value("IphoneX", DeviceDPI::IphoneX)
        .Value("IphoneXr", DeviceDPI::IphoneXr)
        .Value("IphoneXsMax", DeviceDPI::IphoneXsMax)
        .Value("SamsungS8", DeviceDPI::SamsungS8)
        .Value("XiaomiRN5", DeviceDPI::XiaomiRN5)
        .Value("Custom", DeviceDPI::Custom);
}

}  // namespace

namespace Modules {

// The order runs from what is referred to towards what refers to it: contract enums, settings
// records, the asset holding them, and finally the service built from that asset.
void RegisterSimulatedAdTypes() {
    RegisterAdvertisingTypes();
    RegisterAdContractEnums();
    RegisterSettingsRecords();

    using namespace Modules::Advertising;
    using Engine::TypeRegistry;
    const char* ns = "Modules.Advertising";
    const char* assembly = "Modules.Advertising";

    // The asset gathers the records registered above. The service constructor walks its supported
    // modules to decide which implementors to make, so the AdModule names matter for this type
    // too.
    TypeRegistry::Register<AdvertisingEditorSettings>(ns, "AdvertisingEditorSettings", assembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("supportedModules", &AdvertisingEditorSettings::supportedModules)
        .Field("customBannerSettings", &AdvertisingEditorSettings::customBannerSettings)
        .Field("videoSettings", &AdvertisingEditorSettings::videoSettings)
        .Field("interstitialModuleSettings", &AdvertisingEditorSettings::interstitialModuleSettings)
        .Field("rewardedVideoModuleSettings", &AdvertisingEditorSettings::rewardedVideoModuleSettings);
    // Behaviours carry a constructor without arguments, so the registry can make one by name;
    // their state then comes from the fields listed here.
    TypeRegistry::Register<BannerView>(ns, "BannerView", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("viewRect", &BannerView::viewRect)
        .Field("viewText", &BannerView::viewText);
    // The field strings are the names under which the overlay's parts are known to the registry.
    // Renaming a C++ member alone leaves the registered name as it was.
    TypeRegistry::Register<AdvertisingEditorCanvas>(ns, "AdvertisingEditorCanvas", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("closeButton", &AdvertisingEditorCanvas::closeButton)
        .Field("bannerView", &AdvertisingEditorCanvas::bannerView)
        .Field("fullScreenAdView", &AdvertisingEditorCanvas::fullScreenAdView)
        .Field("fullScreenAdText", &AdvertisingEditorCanvas::fullScreenAdText)
        .Field("timerText", &AdvertisingEditorCanvas::timerText)
        .Field("placementText", &AdvertisingEditorCanvas::placementText)
        .Field("eventSystemTemplate", &AdvertisingEditorCanvas::eventSystemTemplate)
        .Field("canvasScaler", &AdvertisingEditorCanvas::canvasScaler);

    // Marked as an interface and registered before the three implementors that list it. The
    // service finds the same interface by a dynamic cast when it initializes its modules.
    TypeRegistry::Register<IAdsInitializer>(ns, "IAdsInitializer", assembly).AsInterface();
    // The three implementors have no Constructor entry: each needs a reference to its service, and
    // the service's constructor makes them directly.
    TypeRegistry::Register<AdvertisingEditorBannerModuleImplementor>(
        ns, "AdvertisingEditorBannerModuleImplementor", assembly)
        .Interface<IEventAds>()
        .Interface<IAdsInitializer>();
    TypeRegistry::Register<AdvertisingEditorInterstitialModuleImplementor>(
        ns, "AdvertisingEditorInterstitialModuleImplementor", assembly)
        .Interface<IEventAds>()
        .Interface<IAdsInitializer>();
    TypeRegistry::Register<AdvertisingEditorRewardedVideoModuleImplementor>(
        ns, "AdvertisingEditorRewardedVideoModuleImplementor", assembly)
        .Interface<IEventAds>()
        .Interface<IAdsInitializer>();
    // The constructor entry names the settings type, while the C++ constructor takes a shared_ptr
    // to it. Making the service therefore needs a settings asset, and that in turn brings the
    // module implementors into being.
    TypeRegistry::Register<EditorAdvertisingServiceImplementor>(ns, "EditorAdvertisingServiceImplementor",
                                                                assembly)
        .Interface<Modules::General::Abstraction::IAdvertisingService>()
        .Constructor<AdvertisingEditorSettings>();
}

}  // namespace Modules
