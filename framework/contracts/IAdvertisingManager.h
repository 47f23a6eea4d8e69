#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/contracts/AdActionResultType.h"
#include "framework/contracts/AdModule.h"
#include "framework/contracts/IAdvertisingManagerSettings.h"

namespace Modules::General::Abstraction {

class IAdvertisingService;
class RewardedVideoPlacementSettings;

// The ad manager: how the game asks for ads and learns of their results. A request's callback is
// answered at most once, after the manager's own events of that ad reached their subscribers. Used on
// the main thread; events may be subscribed from any thread.
class IAdvertisingManager : public virtual Engine::Object {
public:
    using Parameters = IAdvertisingManagerSettings::Parameters;
    using Placements = IAdvertisingManagerSettings::Placements;
    using AdEvent = Engine::Event<AdModule, AdActionResultType>;

    // A back-end answered a load request.
    virtual AdEvent& OnAdRespond() = 0;
    // An ad was displayed (Success) or failed to display (Error).
    virtual AdEvent& OnAdShow() = 0;
    // An ad was closed, with the back-end's result.
    virtual AdEvent& OnAdHide() = 0;
    virtual Engine::Event<AdModule>& OnAdClick() = 0;

    // Starts the manager with its back-ends, the player facts and the ad tuning; the game's own
    // availability parameters and placements (none: the predefined ones only) come on top.
    virtual void Initialize(std::vector<std::shared_ptr<IAdvertisingService>> adServices,
                            std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo,
                            std::vector<std::shared_ptr<IAdvertisingAbTestData>> abTestData,
                            Parameters adAvailabilityParameters, Placements advertisingPlacements) = 0;
    // Whether a back-end has a loaded ad of a full-screen module, whatever the placements and locks say.
    [[nodiscard]] virtual bool IsVideoAvailable(AdModule module) = 0;
    // Requests an ad for a named placement; the callback (may be none) gets the result.
    virtual void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                   Engine::Action<AdActionResultType> callback) = 0;
    virtual void TryHideAdByModule(AdModule module, Engine::Action<AdActionResultType> callback) = 0;
    // Whether a request for that placement would be served now.
    [[nodiscard]] virtual bool IsAdModuleByPlacementAvailable(AdModule module,
                                                              const std::string& placementName) = 0;
    // Cleared by the game while its warning window before an inactivity interstitial is open.
    [[nodiscard]] virtual bool CanShowInactivityInterstitial() const = 0;
    virtual void SetCanShowInactivityInterstitial(bool value) = 0;
    // What a rewarded placement offers at the player's level; throws for a placement without a schedule.
    [[nodiscard]] virtual std::shared_ptr<RewardedVideoPlacementSettings> GetPlacementSettings(
        const std::string& placement) = 0;
    // A module is locked while it holds any reason; a reason added twice needs two unlocks.
    virtual void LockAd(AdModule adModule, const std::string& reason) = 0;
    virtual void UnlockAd(AdModule adModule, const std::string& reason) = 0;
    // The initialised back-end whose concrete class is `type`, or none (logged).
    [[nodiscard]] virtual std::shared_ptr<IAdvertisingService> GetService(std::type_index type) = 0;
    // An interstitial, rewarded or cross-promotion ad is on screen.
    [[nodiscard]] virtual bool IsFullScreenAdShowing() const = 0;
    // Starts the inactivity timer; it counts only while checkCondition answers true.
    virtual void CreateInactivityTimer(Engine::Func<bool> checkCondition) = 0;

    // The initialised back-end of concrete class T (which derives from IAdvertisingService), or none.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> GetService() {
        return std::dynamic_pointer_cast<T>(GetService(std::type_index(typeid(T))));
    }
};

}  // namespace Modules::General::Abstraction
