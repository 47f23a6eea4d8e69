#pragma once

#include <memory>

#include "ads_analytics/mediation/MaxPrivacyManager.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "sdk/mediation/MediationTypes.h"

namespace Modules::Max {

// Starts the mediation SDK for the privacy manager: key, flags, the SDK's start, then, once the SDK is
// up, the first-run consent popup and the user's answer handed to the SDK. Called on the main thread; an
// SDK-initialised callback that arrives on another thread is handed to the main thread through the
// scheduler.
class ZqMaxManager {
public:
    ZqMaxManager() = delete;

    // Kept between the start and the SDK's answer; a second start replaces it.
    static inline Engine::Action<bool> OnCompleteCallback;
    // The privacy manager that started the SDK.
    static inline Engine::Ref<MaxPrivacyManager> PrivacyManager;

    // Calls back false at once when the settings asset or its SDK key is missing; otherwise true once the
    // SDK is up and the user's consent answer was handed to it. The SDK is told "no consent" until then.
    static void Initialize(Engine::Ref<MaxPrivacyManager> privacyManager,
                           Engine::Action<bool> onCompleteCallback);
    static void ShowMediationDebugger();

    // The SDK-initialised handler: runs the consent flow, which continues at once when the user answered
    // on an earlier run, else when the popup is accepted.
    static void OnMediationSdkInitialized(const Sdk::Mediation::SdkConfiguration& configuration);
    // The consent continuation: hands the answer to the SDK and calls the kept callback with true.
    static void ContinueInitialization();
    // Whether the SDK reported that it is up since the last start.
    [[nodiscard]] static bool IsSdkInitialized();

    // Forgets the kept callback and privacy manager and leaves the SDK's callback (tests, host restart).
    static void Reset();
};

}  // namespace Modules::Max
