#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "ads_analytics/advertising/AdAvailabilityParameter.h"
#include "ads_analytics/advertising/AdPlacementsController.h"
#include "ads_analytics/advertising/IAdvertisingService.h"
#include "ads_analytics/advertising/controllers/BannerController.h"
#include "ads_analytics/advertising/controllers/CrossPromoController.h"
#include "ads_analytics/advertising/controllers/InterstitialController.h"
#include "ads_analytics/advertising/controllers/RewardedVideoController.h"
#include "ads_analytics/tracking/AdAnalyticsTracker.h"
#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "framework/contracts/AdActionResultType.h"
#include "framework/contracts/AdModule.h"
#include "framework/contracts/IAdvertisingManager.h"
#include "framework/initialization/ServicesInitializer.h"

namespace Modules::Advertising {

// The heart of the ad module: one controller per ad format, the lock reasons, the availability
// parameters and the placements, and the show, hide and availability roads. It starts the ad back-ends
// as a services initializer and learns which came up. The concrete manager adds the tuning-driven rules.
//
// Must be owned by a std::shared_ptr; used on the main thread (events may be subscribed from any thread).
class BaseAdvertisingManager : public General::ServicesInitialization::ServicesInitializer,
                               public virtual General::Abstraction::IAdvertisingManager {
public:
    using AdModule = General::Abstraction::AdModule;
    using AdActionResultType = General::Abstraction::AdActionResultType;
    using IAdvertisingService = General::Abstraction::IAdvertisingService;
    using Callback = Engine::Action<AdActionResultType>;

    // Least seconds between two no-internet availability reports.
    static constexpr int32_t VIDEO_ADS_AVAILABLE_INTERVAL_SEC = 60;

    BaseAdvertisingManager();

    AdEvent& OnAdRespond() override { return onAdRespond; }
    AdEvent& OnAdShow() override { return onAdShow; }
    AdEvent& OnAdHide() override { return onAdHide; }
    Engine::Event<AdModule>& OnAdClick() override { return onAdClick; }
    // Raised at the start of every show request that reaches ShowAdByModule.
    Engine::Event<AdModule>& OnAdBeforeShow() { return onAdBeforeShow; }
    // Raised when a back-end started its show.
    AdEvent& OnAdStarted() { return onAdStarted; }

    using IAdvertisingManager::Initialize;
    [[nodiscard]] bool IsVideoAvailable(AdModule module) override;
    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                           Callback callback) override;
    void TryHideAdByModule(AdModule module, Callback callback) override;
    [[nodiscard]] bool IsAdModuleByPlacementAvailable(AdModule adModule,
                                                      const std::string& placementName) override;
    void LockAd(AdModule adModule, const std::string& reason) override;
    void UnlockAd(AdModule adModule, const std::string& reason) override;
    using IAdvertisingManager::GetService;
    [[nodiscard]] std::shared_ptr<IAdvertisingService> GetService(std::type_index type) override;
    [[nodiscard]] bool IsFullScreenAdShowing() const override;
    [[nodiscard]] bool IsBannerShowing() const;

    // The steps of the show road.
    void ShowAdByModule(AdModule module, const std::string& adShowingPlacement, Callback callback);
    // Shows the banner when it is wanted and its placement is available, else hides it.
    void UpdateBannerVisibility(const std::string& adShowingPlacement, Callback callback);
    // At most one no-internet availability report per VIDEO_ADS_AVAILABLE_INTERVAL_SEC.
    void TrySendVideoAdsAvailableNoInternet(AdModule module, const std::string& adShowingPlacement);
    void SendAdAvailabilityCheckByModule(AdModule module, bool isAdAvailable,
                                         const std::string& adShowingPlacement,
                                         const std::string& errorDescription);

    // The checks behind the predefined "Default" parameters; each takes the placement name.
    [[nodiscard]] bool IsInterstitialAvailable(const std::string& placementName);
    [[nodiscard]] bool IsRewardedVideoAvailable(const std::string& placementName);
    [[nodiscard]] bool IsBannerAvailable(const std::string& placementName);
    [[nodiscard]] virtual bool IsCrossPromoInterstitialAvailable(const std::string& placementName);

protected:
    using AvailabilityParameter = General::Abstraction::AdAvailabilityParameter;

    // The base start: keeps the back-ends of this platform, hands them to the controllers, registers the
    // parameters and placements (predefined first, then the game's, which replace predefined ones of the
    // same module and name) and starts the back-ends.
    void Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
                    const Parameters& adAvailabilityParameters, const Placements& advertisingPlacements);

    // Keeps availableAdvertisingServices in step with the back-ends that came up.
    void AvailableServices_OnCollectionChanged(
        const General::ObservableCollection<General::ServicesInitialization::IInitializable>& sender,
        const General::NotifyCollectionChangedEventArgs<General::ServicesInitialization::IInitializable>&
            change) override;

    // A construction hook. Constructors do not reach overrides, so a subclass that overrides it calls it
    // at the end of its own constructor.
    virtual void Init();
    virtual void FillPreDefinedAvailabilityParameters();
    virtual void FillPreDefinedPlacements();

    // The controllers' reports.
    virtual void Controller_OnAdHide(AdModule adModule, AdActionResultType responseResultType,
                                     const std::string& errorDescription, const std::string& adIdentifier,
                                     const std::string& advertisingPlacement, const std::string& result);
    virtual void Controller_OnAdRespond(AdModule adModule, int32_t delay,
                                        AdActionResultType responseResultType,
                                        const std::string& errorDescription, const std::string& adIdentifier);
    virtual void Controller_OnAdStarted(AdModule adModule, AdActionResultType responseResultType,
                                        int32_t delay, const std::string& errorDescription,
                                        const std::string& adIdentifier,
                                        const std::string& advertisingPlacement);
    // A full-screen display failure is followed by OnAdHide with Error, so that whoever muted the game
    // on OnAdShow hears the ad end.
    virtual void Controller_OnAdShow(AdModule adModule, AdActionResultType responseResultType, int32_t delay,
                                     const std::string& errorDescription, const std::string& adIdentifier,
                                     const std::string& advertisingPlacement);
    virtual void Controller_OnAdClick(AdModule adModule, const std::string& adIdentifier,
                                      const std::string& advertisingPlacement);

    // Registers a parameter in the library.
    void AddAvailabilityParameter(AdModule module, const std::string& name,
                                  AvailabilityParameter::Check availabilityFunc, int32_t priority = 0);
    // Registers a placement of its own, or one built on the placement named `basePlacementName`.
    void AddPlacement(AdModule module, const std::string& name,
                      const std::vector<std::string>& parameterNames, AdPlacementSpec::Checker checker = {},
                      const std::string& basePlacementName = "");
    [[nodiscard]] bool IsLocked(AdModule adModule) const;

    AdAvailabilityParametersLib availabilityParametersLib;
    AdPlacementsController adPlacementsController;
    // Shared by the four controllers.
    std::shared_ptr<AdAnalyticsTracker> analyticsTracker;
    std::shared_ptr<CrossPromoController> crossPromoController;
    std::shared_ptr<BannerController> bannerController;
    std::shared_ptr<InterstitialController> interstitialController;
    std::shared_ptr<RewardedVideoController> rewardedVideoController;
    // The back-ends that came up without failure, by concrete type; guarded by serviceInitializationLock.
    std::map<std::type_index, std::shared_ptr<IAdvertisingService>> availableAdvertisingServices;
    // A banner is wanted: set by a banner show request, cleared by a banner hide request.
    bool isNeedShowBanner = false;
    // When the last no-internet availability report was sent (local time).
    Engine::DateTime sentTime = Engine::DateTime::MinValue();
    // Lock reasons of the three formats; a module is locked while its list is not empty.
    std::map<AdModule, std::vector<std::string>> lockAdReasons;

private:
    template <class Controller>
    void SubscribeController(Controller& controller, bool relaysStarts);

    AdEvent onAdRespond;
    Engine::Event<AdModule> onAdBeforeShow;
    AdEvent onAdShow;
    AdEvent onAdStarted;
    AdEvent onAdHide;
    Engine::Event<AdModule> onAdClick;
};

}  // namespace Modules::Advertising
