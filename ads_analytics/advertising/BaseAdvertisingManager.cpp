/*
 * Turns show, hide and lock requests into calls on one controller per ad format, and passes the
 * controllers' reports on as events. Initialize has to run before requests make sense: it hands
 * out the back-ends and fills the parameter and placement tables. A video request is checked
 * against its placement, whose predefined parameter calls back into this class for locks and ads
 * on screen, and then against the network. A banner is instead a standing wish, which
 * UpdateBannerVisibility weighs again when a banner lock changes, a banner loads or a full-screen
 * ad reports its end.
 */
#include "ads_analytics/advertising/BaseAdvertisingManager.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <typeinfo>
#include <utility>

#include "ads_analytics/advertising/AdNames.h"
#include "ads_analytics/advertising/AdPlacementSpec.h"
#include "engine/core/TypeNameHelper.h"
#include "framework/debug/CustomDebug.h"
#include "framework/reachability/ReachabilityHandler.h"

namespace Modules::Advertising {

using General::CustomDebug;
using General::Abstraction::AdPlacementType;
using General::ServicesInitialization::IInitializable;

namespace {

// Priority of the predefined parameters. It is the largest int32_t, so no other parameter can
// carry a higher number; AddAvailabilityParameter uses 0 when none is given.
constexpr int32_t kLastPriority = std::numeric_limits<int32_t>::max();

// Controller_OnAdShow and Controller_OnAdHide depend on this answer, so a further full-screen
// format that needs their special handling has to be added here.
bool IsFullScreen(General::Abstraction::AdModule module) {
    return module == General::Abstraction::AdModule::RewardedVideo ||
           module == General::Abstraction::AdModule::Interstitial;
}

void LogNotImplemented(General::Abstraction::AdModule module) {
    CustomDebug::LogErrorFormat("{0} is not implemented!", ToString(module));
}

}  // namespace

// LockAd and UnlockAd look modules up without inserting, so a module that gets no key here cannot
// be locked through them. The empty lists mean that all three formats start unlocked.
BaseAdvertisingManager::BaseAdvertisingManager()
    : analyticsTracker(std::make_shared<AdAnalyticsTracker>()),
      crossPromoController(std::make_shared<CrossPromoController>()),
      bannerController(std::make_shared<BannerController>()),
      interstitialController(std::make_shared<InterstitialController>()),
      rewardedVideoController(std::make_shared<RewardedVideoController>()),
      lockAdReasons{{AdModule::Banner, {}}, {AdModule::Interstitial, {}}, {AdModule::RewardedVideo, {}}} {
    // Handlers are attached before Initialize gives the controllers any back-end, so an early
    // report is not missed.
    SubscribeController(*interstitialController, true);
    SubscribeController(*rewardedVideoController, true);
    SubscribeController(*bannerController, true);
    // Cross-promotion starts reach nobody.
    SubscribeController(*crossPromoController, false);
}

// A template lets one body serve all four controller classes, provided each has events of these
// names whose signatures fit the handlers. The handlers are virtual, so a pointer to one reaches a
// subclass's override when the event fires, even though the binding happens in the base
// constructor.
template <class Controller>
void BaseAdvertisingManager::SubscribeController(Controller& controller, bool relaysStarts) {
    // The controllers belong to this manager, so they never call a handler after it is gone.
    controller.OnAdRespond.Add(decltype(controller.OnAdRespond)::Handler::Bind(
        this, &BaseAdvertisingManager::Controller_OnAdRespond));
    controller.OnAdShow.Add(
        decltype(controller.OnAdShow)::Handler::Bind(this, &BaseAdvertisingManager::Controller_OnAdShow));
    if (relaysStarts) {
        controller.OnAdStarted.Add(decltype(controller.OnAdStarted)::Handler::Bind(
            this, &BaseAdvertisingManager::Controller_OnAdStarted));
    }
    controller.OnAdHide.Add(
        decltype(controller.OnAdHide)::Handler::Bind(this, &BaseAdvertisingManager::Controller_OnAdHide));
    controller.OnAdClick.Add(
        decltype(controller.OnAdClick)::Handler::Bind(this, &BaseAdvertisingManager::Controller_OnAdClick));
}

void BaseAdvertisingManager::Init() {}

void BaseAdvertisingManager::Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
                                        const Parameters& adAvailabilityParameters,
                                        const Placements& advertisingPlacements) {
    // Back-ends of another platform (the simulated network on a device) are dropped for good.
    std::vector<std::shared_ptr<IAdvertisingService>> services;
    // Null entries are dropped as well, so the controllers and the starter get a list without
    // nulls. Of three entries, one null and one unsupported, a single service remains. An empty
    // result is passed on in the same way.
    for (const auto& service : adServices) {
        if (service != nullptr && service->IsSupportedByCurrentPlatform()) {
            services.push_back(service);
        }
    }

    // The controllers receive the back-ends before the last step of this method starts them, so
    // they already know a service when it comes up.
    interstitialController->Initialize(services, analyticsTracker);
    bannerController->Initialize(services, analyticsTracker);
    rewardedVideoController->Initialize(services, analyticsTracker);
    crossPromoController->Initialize(services, analyticsTracker);

    // Parameters go in before placements, because AddPlacement looks its parameters up in the
    // library by module and name. The game's own are added in between, so the predefined
    // placements already find a game parameter that replaced a predefined one.
    FillPreDefinedAvailabilityParameters();
    if (adAvailabilityParameters) {
        availabilityParametersLib.Add(*adAvailabilityParameters);
    }
    FillPreDefinedPlacements();
    // Without a list only the predefined placements exist. Each entry is dereferenced as it is
    // built, so the list must not hold nulls.
    if (advertisingPlacements) {
        const AdPlacementBuilder builder(availabilityParametersLib, adPlacementsController);
        for (const auto& model : *advertisingPlacements) {
            adPlacementsController.AddPlacement(builder.CreatePlacementSpec(*model));
        }
    }

    // Starting the services comes last: one that comes up can cause reports, and handling those
    // may consult the controllers, parameters and placements set up above. The new vector holds
    // the same services, seen through their IInitializable base.
    ServicesInitializer::Initialize(
        std::vector<std::shared_ptr<IInitializable>>(services.begin(), services.end()));
}

// The base class sees each change first. Services that are not ad back-ends fail the cast and are
// left to it alone.
void BaseAdvertisingManager::AvailableServices_OnCollectionChanged(
    const General::ObservableCollection<IInitializable>& sender,
    const General::NotifyCollectionChangedEventArgs<IInitializable>& change) {
    ServicesInitializer::AvailableServices_OnCollectionChanged(sender, change);
    const auto service = std::dynamic_pointer_cast<IAdvertisingService>(change.Item);
    if (service == nullptr) {
        return;
    }
    // Dereferencing makes typeid give the concrete class rather than the interface. Back-ends of
    // the same class therefore share one key: a second Add replaces the first, and a Remove of
    // either clears the entry.
    const std::type_index type(typeid(*service));
    if (change.Action == General::NotifyCollectionChangedAction::Add) {
        availableAdvertisingServices.insert_or_assign(type, service);
    } else if (change.Action == General::NotifyCollectionChangedAction::Remove) {
        availableAdvertisingServices.erase(type);
    }
}

// Matches the exact concrete type, so asking with an interface or a base class finds nothing. A
// back-end that has not come up is missing too, and callers have to expect null.
std::shared_ptr<General::Abstraction::IAdvertisingService> BaseAdvertisingManager::GetService(
    std::type_index type) {
    {
        // The inner block ends the lock before the error is logged, so the log call does not run
        // while the mutex is held.
        std::lock_guard lock(serviceInitializationLock);
        if (const auto found = availableAdvertisingServices.find(type);
            found != availableAdvertisingServices.end()) {
            return found->second;
        }
    }
    CustomDebug::LogErrorFormat("Service with type {0} is empty",
                                Engine::TypeNameHelper::GetTypeDisplayName(type, false));
    return nullptr;
}

// Cross-promotion counts as full screen here, a banner does not. The availability checks all ask
// this first, so while one such ad is up no format is available, banners included.
bool BaseAdvertisingManager::IsFullScreenAdShowing() const {
    return interstitialController->IsShowing() || rewardedVideoController->IsShowing() ||
           crossPromoController->IsShowing();
}

bool BaseAdvertisingManager::IsBannerShowing() const {
    return bannerController->IsShowing();
}

// Banners skip both checks, because a banner request has to be remembered even when it cannot be
// met yet. Video formats answer through the callback at once when they are refused.
void BaseAdvertisingManager::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                               Callback callback) {
    if (module == AdModule::Banner) {
        ShowAdByModule(module, adShowingPlacement, std::move(callback));
        return;
    }
    if (!IsAdModuleByPlacementAvailable(module, adShowingPlacement)) {
        callback(AdActionResultType::NotAvailable);
        return;
    }
    // The network is tested after availability, so NoInternet tells the caller that the placement
    // would have allowed the ad and only the connection is lacking.
    if (General::ReachabilityHandler::Instance()->NetworkStatus() != General::NetworkStatus::NotReachable) {
        ShowAdByModule(module, adShowingPlacement, std::move(callback));
        return;
    }
    TrySendVideoAdsAvailableNoInternet(module, adShowingPlacement);
    callback(AdActionResultType::NoInternet);
}

// Does no availability or network check for videos, so a direct caller has to make them. The event
// fires before the module is examined, hence also for a banner that turns out to be unavailable
// and for a module without a controller.
void BaseAdvertisingManager::ShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                            Callback callback) {
    onAdBeforeShow.Invoke(module);
    switch (module) {
        case AdModule::RewardedVideo:
            // Hides the banner without clearing isNeedShowBanner, so that it can return when the
            // full-screen ad ends. The empty callback is passed because nobody waits for this
            // result.
            bannerController->HideBanner(Callback());
            rewardedVideoController->ShowVideo(adShowingPlacement, std::move(callback));
            return;
        case AdModule::Interstitial:
            bannerController->HideBanner(Callback());
            CustomDebug::Log("=========> interstitialController.ShowInterstitial");
            interstitialController->ShowInterstitial(adShowingPlacement, std::move(callback));
            return;
        case AdModule::Banner:
            // The wish and the placement are stored before the attempt. If the banner is not ready
            // now, a later load or unlock tries again with the same placement.
            isNeedShowBanner = true;
            bannerController->SetAdvertisingPlacement(adShowingPlacement);
            UpdateBannerVisibility(adShowingPlacement, std::move(callback));
            return;
        default:
            LogNotImplemented(module);
            callback(AdActionResultType::NotAvailable);
    }
}

// Other methods call this after any change that may affect the banner, and it works the answer out
// afresh each time. A hide made here keeps the wish, and the caller gets NotAvailable whether the
// banner was unwanted or blocked.
void BaseAdvertisingManager::UpdateBannerVisibility(const std::string& adShowingPlacement,
                                                    Callback callback) {
    if (isNeedShowBanner && IsAdModuleByPlacementAvailable(AdModule::Banner, adShowingPlacement)) {
        bannerController->ShowBanner(adShowingPlacement, std::move(callback));
        return;
    }
    bannerController->HideBanner(Callback());
    callback(AdActionResultType::NotAvailable);
}

void BaseAdvertisingManager::TrySendVideoAdsAvailableNoInternet(AdModule module,
                                                                const std::string& adShowingPlacement) {
    const Engine::DateTime now = Engine::DateTime::Now();
    // The first report passes because sentTime starts at the minimum date. After a report at
    // second 0, one at second 60 is still dropped and one at second 61 goes out. The interval is
    // shared, so a rewarded video report also holds back an interstitial one.
    if ((now - sentTime).TotalSeconds() <= VIDEO_ADS_AVAILABLE_INTERVAL_SEC) {
        return;
    }
    sentTime = now;
    SendAdAvailabilityCheckByModule(module, false, adShowingPlacement, AdAvailabilityErrorType::NoInternet);
}

// The availability queries are made only to fill entry with the back-end's details. Their result
// is discarded because the caller decides what to report: with no internet it is false even if an
// ad is loaded. Banners and other modules send nothing.
void BaseAdvertisingManager::SendAdAvailabilityCheckByModule(AdModule module, bool isAdAvailable,
                                                             const std::string& adShowingPlacement,
                                                             const std::string& errorDescription) {
    if (module == AdModule::RewardedVideo) {
        RewardedVideoController::ServiceInfo entry;
        (void)rewardedVideoController->IsRewardedVideoAvailable(entry);
        rewardedVideoController->SendAdAvailabilityCheck(adShowingPlacement, isAdAvailable, entry,
                                                         errorDescription);
    } else if (module == AdModule::Interstitial) {
        InterstitialController::ServiceInfo entry;
        (void)interstitialController->IsInterstitialAvailable(entry);
        interstitialController->SendAdAvailabilityCheck(adShowingPlacement, isAdAvailable, entry,
                                                        errorDescription);
    }
}

// Cheap tests come first: an unsupported module is logged and refused, and an ad on screen ends
// the check before the placement's parameters are evaluated.
bool BaseAdvertisingManager::IsAdModuleByPlacementAvailable(AdModule adModule,
                                                            const std::string& placementName) {
    if (adModule != AdModule::RewardedVideo && adModule != AdModule::Interstitial &&
        adModule != AdModule::Banner) {
        LogNotImplemented(adModule);
        return false;
    }
    return !IsFullScreenAdShowing() &&
           adPlacementsController.IsAdModuleByPlacementAvailable(adModule, placementName);
}

// Asks the controller alone, so locks, placements and an ad already on screen do not affect the
// answer. TryShowAdByModule can therefore still refuse after a true here. Banners give false.
bool BaseAdvertisingManager::IsVideoAvailable(AdModule module) {
    if (module == AdModule::RewardedVideo) {
        RewardedVideoController::ServiceInfo entry;
        return rewardedVideoController->IsRewardedVideoAvailable(entry);
    }
    if (module == AdModule::Interstitial) {
        InterstitialController::ServiceInfo entry;
        return interstitialController->IsInterstitialAvailable(entry);
    }
    return false;
}

// A module without an entry in the table counts as unlocked.
bool BaseAdvertisingManager::IsLocked(AdModule adModule) const {
    const auto reasons = lockAdReasons.find(adModule);
    return reasons != lockAdReasons.end() && !reasons->second.empty();
}

// The name is unused because locks and ads on screen apply to every placement alike; the argument
// is there to fit the signature of a parameter check.
bool BaseAdvertisingManager::IsInterstitialAvailable(const std::string&) {
    return !IsFullScreenAdShowing() && !IsLocked(AdModule::Interstitial);
}

bool BaseAdvertisingManager::IsRewardedVideoAvailable(const std::string&) {
    RewardedVideoController::ServiceInfo entry;
    return !IsFullScreenAdShowing() && !IsLocked(AdModule::RewardedVideo) &&
           rewardedVideoController->IsRewardedVideoAvailable(entry);
}

// Unlike the two video checks above, this passes the placement name on, so the answer can differ
// between banner placements.
bool BaseAdvertisingManager::IsBannerAvailable(const std::string& placementName) {
    BannerController::ServiceInfo entry;
    return !IsFullScreenAdShowing() && !IsLocked(AdModule::Banner) &&
           bannerController->IsBannerAvailable(placementName, entry);
}

// Uses the interstitial lock, so locking interstitials also blocks cross-promotion.
bool BaseAdvertisingManager::IsCrossPromoInterstitialAvailable(const std::string& placementName) {
    CrossPromoController::ServiceInfo entry;
    return !IsFullScreenAdShowing() && !IsLocked(AdModule::Interstitial) &&
           crossPromoController->IsInterstitialAvailable(placementName, entry);
}

void BaseAdvertisingManager::LockAd(AdModule adModule, const std::string& reason) {
    const auto reasons = lockAdReasons.find(adModule);
    if (reasons == lockAdReasons.end()) {
        CustomDebug::LogErrorFormat("{0} cannot be locked", ToString(adModule));
        return;
    }
    // The reason is stored before the banner is weighed again, so IsBannerAvailable already sees
    // the lock and a banner on the default parameter is hidden at once. The same reason may be
    // stored more than once.
    reasons->second.push_back(reason);
    if (adModule == AdModule::Banner) {
        UpdateBannerVisibility(bannerController->AdvertisingPlacement(), Callback());
    }
}

void BaseAdvertisingManager::UnlockAd(AdModule adModule, const std::string& reason) {
    const auto reasons = lockAdReasons.find(adModule);
    if (reasons == lockAdReasons.end()) {
        CustomDebug::LogErrorFormat("{0} cannot be unlocked", ToString(adModule));
        return;
    }
    std::vector<std::string>& list = reasons->second;
    // Removes one matching entry, so locks are counted. After LockAd with "shop" twice and "intro"
    // once, a single UnlockAd with "shop" leaves two entries and the module locked. An unknown
    // reason removes nothing.
    if (const auto found = std::find(list.begin(), list.end(), reason); found != list.end()) {
        list.erase(found);
    }
    if (adModule == AdModule::Banner) {
        UpdateBannerVisibility(bannerController->AdvertisingPlacement(), Callback());
    }
}

// For a banner this withdraws the wish as well, so later loads, unlocks and ended videos do not
// bring it back. A module without a controller gets Error here, where a show request gives
// NotAvailable.
void BaseAdvertisingManager::TryHideAdByModule(AdModule module, Callback callback) {
    switch (module) {
        case AdModule::Banner:
            isNeedShowBanner = false;
            bannerController->HideBanner(std::move(callback));
            return;
        case AdModule::RewardedVideo:
            rewardedVideoController->HideRewardedVideo(std::move(callback));
            return;
        case AdModule::Interstitial:
            interstitialController->HideInterstitial(std::move(callback));
            return;
        default:
            LogNotImplemented(module);
            callback(AdActionResultType::Error);
    }
}

void BaseAdvertisingManager::AddAvailabilityParameter(AdModule module, const std::string& name,
                                                      AvailabilityParameter::Check availabilityFunc,
                                                      int32_t priority) {
    availabilityParametersLib.Add(
        std::make_shared<const AvailabilityParameter>(module, name, std::move(availabilityFunc), priority));
}

// Parameters are looked up during this call, so they have to be registered first, under the same
// module. A base placement likewise has to exist before one that builds on it.
void BaseAdvertisingManager::AddPlacement(AdModule module, const std::string& name,
                                          const std::vector<std::string>& parameterNames,
                                          AdPlacementSpec::Checker checker,
                                          const std::string& basePlacementName) {
    std::vector<AdPlacementSpec::Parameter> parameters;
    parameters.reserve(parameterNames.size());
    for (const std::string& parameterName : parameterNames) {
        parameters.push_back(availabilityParametersLib.GetAdAvailabilityParameter(module, parameterName));
    }
    if (basePlacementName.empty()) {
        adPlacementsController.AddPlacement(
            std::make_shared<const AdPlacementSpec>(module, name, parameters, std::move(checker)));
        return;
    }
    adPlacementsController.AddPlacement(std::make_shared<const AdPlacementSpec>(
        name, adPlacementsController.GetPlacement(module, basePlacementName), parameters,
        std::move(checker)));
}

// Each check is bound to this manager and runs when a placement is evaluated, not now, so it sees
// the locks and ads of that moment.
void BaseAdvertisingManager::FillPreDefinedAvailabilityParameters() {
    using Check = AvailabilityParameter::Check;
    const char* const name = AdAvailabilityParameterType::DefaultParameter;
    AddAvailabilityParameter(AdModule::Interstitial, name,
                             Check::Bind(this, &BaseAdvertisingManager::IsInterstitialAvailable),
                             kLastPriority);
    AddAvailabilityParameter(AdModule::Banner, name,
                             Check::Bind(this, &BaseAdvertisingManager::IsBannerAvailable), kLastPriority);
    AddAvailabilityParameter(AdModule::RewardedVideo, name,
                             Check::Bind(this, &BaseAdvertisingManager::IsRewardedVideoAvailable),
                             kLastPriority);
    // A second parameter for interstitials under its own name. The predefined placements do not
    // use it, so it takes effect where a placement asks for it.
    AddAvailabilityParameter(
        AdModule::Interstitial, AdAvailabilityParameterType::DefaultCrossPromoAvailability,
        Check::Bind(this, &BaseAdvertisingManager::IsCrossPromoInterstitialAvailable), kLastPriority);
}

// Each of the three formats gets one placement resting on its default parameter, which is why that
// parameter has to be in the library by now.
void BaseAdvertisingManager::FillPreDefinedPlacements() {
    const char* const name = AdPlacementType::DefaultPlacement;
    const char* const parameter = AdAvailabilityParameterType::DefaultParameter;
    AddPlacement(AdModule::Interstitial, name, {parameter});
    AddPlacement(AdModule::RewardedVideo, name, {parameter});
    AddPlacement(AdModule::Banner, name, {parameter});
}

void BaseAdvertisingManager::Controller_OnAdRespond(AdModule adModule, int32_t,
                                                    AdActionResultType responseResultType, const std::string&,
                                                    const std::string&) {
    // A banner that has just loaded may be the one an earlier request is waiting for. If none is
    // wanted, this call hides it instead. The event goes out afterwards, when the banner's state
    // is settled.
    if (adModule == AdModule::Banner && responseResultType == AdActionResultType::Success) {
        UpdateBannerVisibility(bannerController->AdvertisingPlacement(), Callback());
    }
    onAdRespond.Invoke(adModule, responseResultType);
}

void BaseAdvertisingManager::Controller_OnAdShow(AdModule adModule, AdActionResultType responseResultType,
                                                 int32_t, const std::string&, const std::string&,
                                                 const std::string&) {
    onAdShow.Invoke(adModule, responseResultType);
    // A failed interstitial gives OnAdShow with Error and then OnAdHide with Error, in that order.
    // A failed banner gives only the first.
    if (responseResultType == AdActionResultType::Error && IsFullScreen(adModule)) {
        onAdHide.Invoke(adModule, AdActionResultType::Error);
    }
}

void BaseAdvertisingManager::Controller_OnAdStarted(AdModule adModule, AdActionResultType responseResultType,
                                                    int32_t, const std::string&, const std::string&,
                                                    const std::string&) {
    onAdStarted.Invoke(adModule, responseResultType);
}

void BaseAdvertisingManager::Controller_OnAdHide(AdModule adModule, AdActionResultType responseResultType,
                                                 const std::string&, const std::string&, const std::string&,
                                                 const std::string&) {
    // The banner returns only if the controller has stopped counting as showing before it sends
    // this report, since the availability check asks IsFullScreenAdShowing. Listeners hear of the
    // end after the banner has been dealt with. A banner's own hide skips this step, so hiding it
    // does not start another round.
    if (IsFullScreen(adModule)) {
        UpdateBannerVisibility(bannerController->AdvertisingPlacement(), Callback());
    }
    onAdHide.Invoke(adModule, responseResultType);
}

void BaseAdvertisingManager::Controller_OnAdClick(AdModule adModule, const std::string&, const std::string&) {
    onAdClick.Invoke(adModule);
}

}  // namespace Modules::Advertising
