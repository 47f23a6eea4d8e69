/*
 * Keeps a static once-guard around the registration, so the work sits in a lambda that only the
 * first call of RegisterTypes runs.
 */
#include "sdk/SdkRegistration.h"

#include "engine/EngineRegistration.h"
#include "engine/core/RegistrationOnce.h"
#include "engine/core/TypeInfo.h"
#include "sdk/mediation/MediationTypes.h"

namespace Sdk {

void RegisterTypes() {
    static Engine::RegistrationOnce once;
    once.Run([] {
        Engine::RegisterTypes();

        using Mediation::BannerPosition;
        // Each enumerator is paired with its text by hand; one added to BannerPosition stays
        // unknown to the registry until it gets a Value line here too.
        Engine::TypeRegistry::Register<BannerPosition>("Sdk.Mediation", "BannerPosition", "Sdk.Mediation")
            .Value("TopLeft", BannerPosition::TopLeft)
            .Value("TopCenter", BannerPosition::TopCenter)
            .Value("TopRight", BannerPosition::TopRight)
            .Value("Centered", BannerPosition::Centered)
            .Value("CenterLeft", BannerPosition::CenterLeft)
            .Value("CenterRight", BannerPosition::CenterRight)
            .Value("BottomLeft", BannerPosition::BottomLeft)
            .Value("BottomCenter", BannerPosition::BottomCenter)
            .Value("BottomRight", BannerPosition::BottomRight);
    });
}

}  // namespace Sdk
