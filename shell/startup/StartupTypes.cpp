/*
 * Registers the start-up types together with everything they rely on. The engine's UI and
 * rendering types come first, then the ad, analytics and Env types, and last the two classes of
 * this folder, whose base, constructor and named fields are described through chained calls.
 */
#include "shell/startup/StartupTypes.h"

#include "ads_analytics/AdsAnalyticsTypes.h"
#include "ads_analytics/mediation/MediationTypes.h"
#include "ads_analytics/simulated/SimulatedAdTypes.h"
#include "engine/core/TypeInfo.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiTypes.h"
#include "shell/advertising/ShellAdvertisingTypes.h"
#include "shell/env/EnvTypes.h"
#include "shell/startup/LoaderScreen.h"
#include "shell/startup/Starter.h"

void RegisterStartupTypes() {
    using Engine::TypeRegistry;
    constexpr const char* assembly = "Assembly-CSharp";

    // The fields registered below refer to Image, LayoutElement and Camera objects, which is why
    // the UI and rendering types are put in place beforehand.
    Engine::RegisterUiTypes();
    Engine::RegisterRenderingTypes();
    // The start-up queue builds the ad and analytics services by their registered names.
    RegisterAdsAnalyticsTypes();
    RegisterMediationTypes();
    RegisterSimulatedAdTypes();
    RegisterShellAdvertisingTypes();
    RegisterEnvTypes();

    TypeRegistry::Register<LoaderScreen>("", "LoaderScreen", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("loaderImage", &LoaderScreen::loaderImage)
        .Field("backImage", &LoaderScreen::backImage)
        .Field("fadeDuration", &LoaderScreen::fadeDuration)
        .Field("fadeCurve", &LoaderScreen::fadeCurve)
        .Field("loaderLayoutElement", &LoaderScreen::loaderLayoutElement)
        .Field("backLayoutElement", &LoaderScreen::backLayoutElement);
    // Lists just the references that are assigned from outside; the remaining public members get
    // their values from the starter's own code.
    TypeRegistry::Register<Starter>("", "Starter", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("loaderScreen", &Starter::loaderScreen)
        .Field("starterCamera", &Starter::starterCamera)
        .Field("balanceData", &Starter::balanceData);
}
