/*
 * Makes the loader screen and the start-up object known to the type registry, with their base,
 * constructor and the fields that can be reached by name. The registrations they depend on run
 * first, so that the types those calls add are already present when these two are described.
 */
#include "shell/startup/StartupRegistration.h"

#include "ads_analytics/AdsAnalyticsRegistration.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Behaviour.h"
#include "shell/advertising/AdvertisingRegistration.h"
#include "shell/env/EnvRegistration.h"
#include "shell/startup/LoaderScreen.h"
#include "shell/startup/Starter.h"

void RegisterStartupTypes() {
    using Engine::TypeRegistry;
    constexpr const char* assembly = "Assembly-CSharp";
    // The start-up queue builds the ad and analytics services by their registered names.
    RegisterAdsAnalyticsTypes();
    RegisterAdvertisingTypes();
    RegisterEnvTypes();

    // The quoted names are the registry's keys, so they have to stay the same when a C++ member is
    // renamed.
    TypeRegistry::Register<LoaderScreen>("", "LoaderScreen", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("loaderImage", &LoaderScreen::loaderImage)
        .Field("backImage", &LoaderScreen::backImage)
        .Field("fadeDuration", &LoaderScreen::fadeDuration)
        .Field("fadeCurve", &LoaderScreen::fadeCurve)
        .Field("loaderLayoutElement", &LoaderScreen::loaderLayoutElement)
        .Field("backLayoutElement", &LoaderScreen::backLayoutElement);
    // isFirstStart and advertisingNecessaryInfo are left out because Init and the constructor set
    // them at run time.
    TypeRegistry::Register<Starter>("", "Starter", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("loaderScreen", &Starter::loaderScreen)
        .Field("starterCamera", &Starter::starterCamera)
        .Field("balanceData", &Starter::balanceData);
}
