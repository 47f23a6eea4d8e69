/*
 * Describes the settings asset, its nested store record and two scene behaviours to the engine's
 * type registry by text name and fields. The member pointers tie each text to a C++ field, but
 * renaming a member leaves the text as it was, so the two have to be kept in step by hand.
 */
#include "framework/build/BuildRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "engine/resources/ScriptableObject.h"
#include "framework/build/Box2dColliderScaler.h"
#include "framework/build/CustomGUI.h"
#include "framework/build/TargetSettings.h"
#include "framework/initialization/InitializationRegistration.h"

namespace Modules {

void RegisterBuildTypes() {
    using Engine::TypeRegistry;
    using namespace Modules::General;
    // Serves as both the namespace and the assembly name, the first and third arguments of
    // Register.
    const char* ns = "Modules.General";
    RegisterInitializationTypes();

    // In C++ the direct base is the AssetSingleton template; the registry is given the engine
    // class ScriptableObject as the base instead.
    TypeRegistry::Register<TargetSettings>(ns, "TargetSettings", ns)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("iosSettings", &TargetSettings::iosSettings)
        .Field("androidSettings", &TargetSettings::androidSettings)
        .Field("amazonSettings", &TargetSettings::amazonSettings)
        .Field("huaweiSettings", &TargetSettings::huaweiSettings);
    using PlatformSettings = TargetSettings::PlatformSettings;
    // The owner is the second template argument, so no namespace or assembly is passed; all four
    // store fields above hold this one type.
    TypeRegistry::RegisterNested<PlatformSettings, TargetSettings>("PlatformSettings")
        .Field("applicationIdentifier", &PlatformSettings::applicationIdentifier)
        .Field("applicationName", &PlatformSettings::applicationName)
        .Field("applicationCompany", &PlatformSettings::applicationCompany)
        .Field("engineProjectId", &PlatformSettings::engineProjectId)
        .Field("versionName", &PlatformSettings::versionName);

    // Lists per-instance fields only; the panel flags and the drawing event are static and stay
    // out of the registration.
    TypeRegistry::Register<CustomGUI>(ns, "CustomGUI", ns)
        .Base<Engine::Behaviour>()
        .Interface<ISingletonBehaviour>()
        .Constructor<>()
        .Field("shouldStopTouches", &CustomGUI::shouldStopTouches)
        .Field("clicksCount", &CustomGUI::clicksCount)
        .Field("secondsForClicks", &CustomGUI::secondsForClicks)
        .Field("clicksRectMinRelativePosition", &CustomGUI::clicksRectMinRelativePosition)
        .Field("clicksRectMaxRelativePosition", &CustomGUI::clicksRectMaxRelativePosition)
        .Field("clickTimes", &CustomGUI::clickTimes)
        .Field("clickTimesIndex", &CustomGUI::clickTimesIndex);
    TypeRegistry::Register<Box2dColliderScaler>(ns, "Box2dColliderScaler", ns)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("rootTransform", &Box2dColliderScaler::rootTransform)
        .Field("rootCollider", &Box2dColliderScaler::rootCollider);
}

}  // namespace Modules
