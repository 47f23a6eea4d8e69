/*
 * Describes the ad-related components and windows to the engine's type registry. It first runs the
 * registrations for the shared base, the UI and the ad glue, then lists its own types with their
 * bases, constructors and fields, so bases such as UIMessageBox are already known when a window
 * refers to them.
 */
#include "shell/video/VideoRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "shell/advertising/AdGlueRegistration.h"
#include "shell/ui/UiRegistration.h"
#include "shell/video/AdsButtonLoader.h"
#include "shell/video/RequestVideoShowController.h"
#include "shell/video/VideoButton.h"
#include "shell/video/WatchVideoBubble.h"
#include "shell/video/WindowPrivacyFrostwell.h"
#include "shell/video/WindowWarningInterstitial.h"
#include "shell/vorn/VornRegistration.h"

void RegisterVideoTypes() {
    using Engine::TypeRegistry;
    constexpr const char* assembly = "Assembly-CSharp";

    // RegisterUiTypes makes this call too. The repetition relies on the registrations being
    // idempotent, and it keeps this function's direct need for Vorn::BehaviourBase visible.
    RegisterVornTypes();
    RegisterUiTypes();
    RegisterAdGlueTypes();

    // The action, placement, countdown time and press flags are left out because Init, Update and
    // OnClick set them at run time. Registered values of needCountdown and spinnerAlways last only
    // until Init finds a balance provider.
    TypeRegistry::Register<VideoButton>("", "VideoButton", assembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("needCountdown", &VideoButton::needCountdown)
        .Field("spinnerAlways", &VideoButton::spinnerAlways)
        .Field("adModule", &VideoButton::adModule)
        .Field("buttonSelf", &VideoButton::buttonSelf)
        .Field("spinner", &VideoButton::spinner)
        .Field("counter", &VideoButton::counter)
        .Field("videoIcon", &VideoButton::videoIcon)
        .Field("content", &VideoButton::content)
        .Field("contentPositionWithoutIcon", &VideoButton::contentPositionWithoutIcon)
        .Field("contentSizeDeltaWithoutIcon", &VideoButton::contentSizeDeltaWithoutIcon)
        .Field("IsFreeRewardAvailable", &VideoButton::IsFreeRewardAvailable);
    TypeRegistry::Register<WatchVideoBubble>("", "WatchVideoBubble", assembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("ownTransform", &WatchVideoBubble::ownTransform)
        .Field("image", &WatchVideoBubble::image)
        .Field("button", &WatchVideoBubble::button);
    // Has no fields to list: Instance creates the component in code and ShowVideo supplies its
    // state.
    TypeRegistry::Register<RequestVideoShowController>("", "RequestVideoShowController", assembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>();
    // The tween and the enabled flag stay out, as they are private state built up by
    // SetLoaderState and RotationTween.
    TypeRegistry::Register<AdsButtonLoader>("", "AdsButtonLoader", assembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("loaderImage", &AdsButtonLoader::loaderImage)
        .Field("objectsToDisable", &AdsButtonLoader::objectsToDisable)
        .Field("rotationDuration", &AdsButtonLoader::rotationDuration);
    // The C++ namespace is given as a dotted string, apart from the class name. The base is one
    // that RegisterUiTypes registers, so that call has to come earlier.
    TypeRegistry::Register<Vorn::UI::FROSTWELL::WindowWarningInterstitial>(
        "Vorn.UI.FROSTWELL", "WindowWarningInterstitial", assembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("declineButton", &Vorn::UI::FROSTWELL::WindowWarningInterstitial::declineButton)
        .Field("showAdsButton", &Vorn::UI::FROSTWELL::WindowWarningInterstitial::showAdsButton);
    TypeRegistry::Register<Vorn::UI::FROSTWELL::WindowPrivacyFrostwell>("Vorn.UI.FROSTWELL",
                                                                        "WindowPrivacyFrostwell", assembly)
        .Base<Modules::Max::MaxPrivacyManager>()
        .Constructor<>();
}
