/*
 * Extends the ad module's manager with the game's analytics events, a cheat switch that skips ads,
 * and a warning window before some interstitials on Android. Construction chains two static hooks,
 * which report ad availability and impression revenue, and the controller overrides report the
 * start and end of full-screen ads after the base has handled them. On Android the inactivity and
 * background triggers open the warning first, and its close handler schedules the real show
 * through TryShowAdByModule; other platforms use the base behaviour. The inactivity path keeps its
 * progress in two flags and the window reference, which EndInactivityWarning and its callers must
 * clear together.
 */
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/analytics/GameEvents.h"

#include <utility>

#include "ads_analytics/advertising/AdNames.h"
#include "ads_analytics/advertising/InactivityTimer.h"
#include "ads_analytics/analytics/CommonEvents.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "framework/debug/CustomDebug.h"
#include "framework/reachability/ReachabilityHandler.h"
#include "framework/scheduler/Scheduler.h"
#include "framework/services/Services.h"
#include "shell/debug/CheatController.h"
#include "shell/env/Env.h"
#include "shell/ui/UIManager.h"
#include "shell/video/WindowWarningInterstitial.h"
#include "shell/vorn/BehaviourBase.h"

namespace Modules::Advertising {

using General::CustomDebug;
using General::Abstraction::AdPlacementType;
using Vorn::UI::FROSTWELL::WindowWarningInterstitial;

namespace {

// Separates the warning-window flow from the base class's flow in both interstitial triggers.
bool IsAndroid() {
    return Engine::Application::platform() == Engine::RuntimePlatform::Android;
}

// A value of the impression report as text; empty when absent (or when the report is not an object).
std::string ImpressionValue(const Engine::Json& impression, const char* key) {
    // Checked before find so that a report that failed to parse gives an empty text for each key.
    if (!impression.is_object()) {
        return "";
    }
    const auto found = impression.find(key);
    if (found == impression.end() || found->is_null()) {
        return "";
    }
    // A string is returned without its quotes, while other values are written as JSON: "US" gives
    // US and the number 12 gives 12. Calling dump on a string would keep the quotes.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

// The hook target holds this object's address and is made before Init, which copies a weak pointer
// to it into the static hooks. When the manager is destroyed its target goes too, so the hooks
// stop calling it.
AdvertisingManagerFrostwell::AdvertisingManagerFrostwell()
    : hookTarget(std::make_shared<AdvertisingManagerFrostwell*>(this)) {
    Init();
}

AdvertisingManagerFrostwell::~AdvertisingManagerFrostwell() = default;

std::shared_ptr<General::Abstraction::IAdvertisingManager> AdvertisingManagerFrostwell::RegisteredManager() {
    return General::Services::GetService<General::Abstraction::IAdvertisingManager>();
}

// Whatever status is not NotReachable counts as a connection, whichever kind it is.
bool AdvertisingManagerFrostwell::IsNetworkReachable() {
    return General::ReachabilityHandler::Instance()->NetworkStatus() != General::NetworkStatus::NotReachable;
}

// Needs the manager to be owned by a shared pointer already, so it cannot be used during
// construction; Init goes through hookTarget for that reason.
std::shared_ptr<AdvertisingManagerFrostwell> AdvertisingManagerFrostwell::Self() {
    return std::dynamic_pointer_cast<AdvertisingManagerFrostwell>(shared_from_this());
}

void AdvertisingManagerFrostwell::Init() {
    AdvertisingManager::Init();
    using Analytics::CommonEvents;
    // The hooks are static and this manager is not yet owned by a shared pointer here, so they reach it
    // through a target that dies with it.
    const std::weak_ptr<AdvertisingManagerFrostwell*> target = hookTarget;
    // The new hook keeps the previous one and calls it first, so handlers installed earlier still
    // run. With two managers made in turn, one event reaches both; once the first is gone its link
    // only passes the call on.
    CommonEvents::AvailabilityCheck = Engine::Action<AdModule, std::string, bool>(
        [previous = CommonEvents::AvailabilityCheck, target](AdModule module, std::string placement,
                                                             bool available) {
            previous(module, placement, available);
            if (const auto manager = target.lock()) {
                (*manager)->OnAvailabilityCheck(module, placement, available);
            }
        });
    // Chained in the same way as the availability hook; assigning without the captured previous
    // action would silence the handlers already installed.
    CommonEvents::OnSendImpressionData = Engine::Action<std::string, std::string, std::string, float>(
        [previous = CommonEvents::OnSendImpressionData, target](
            std::string serviceName, std::string impressionJson, std::string adIdentifier, float revenue) {
            previous(serviceName, impressionJson, adIdentifier, revenue);
            if (const auto manager = target.lock()) {
                (*manager)->OnSendRevenue(serviceName, impressionJson, adIdentifier, revenue);
            }
        });
}

void AdvertisingManagerFrostwell::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                                    Callback callback) {
    const Engine::Ref<Vorn::CheatController> cheats = Vorn::CheatController::Instance();
    // In a cheat build ads are off unless the EnableAds cheat is on. The request is then answered
    // with Success at once, inside this call, so a caller waiting for the result carries on as if
    // the ad had been shown. Without a cheat controller the request goes to the base.
    if (cheats && cheats->CheatBuid() && !cheats->HasCheat(Vorn::CONSOLE::Cheat::EnableAds)) {
        callback(AdActionResultType::Success);
        return;
    }
    AdvertisingManager::TryShowAdByModule(module, adShowingPlacement, std::move(callback));
}

void AdvertisingManagerFrostwell::SenAnalytics(const std::string& eventName, const std::string& placement,
                                               const std::string& result, const std::string& adType) {
    // The connection is sampled when the event is sent, not when the ad was requested, and is sent
    // as the number 1 or 0.
    GameEvents::Send(eventName, Vorn::Dictionary{{"placement", placement},
                                                 {"result", result},
                                                 {"ad_type", adType},
                                                 {"connection", int32_t{IsNetworkReachable() ? 1 : 0}}});
}

void AdvertisingManagerFrostwell::OnAvailabilityCheck(AdModule module, const std::string& placement,
                                                      bool available) {
    // Banners are kept out of the video_ads events here and in the start and hide handlers below.
    if (module == AdModule::Banner) {
        return;
    }
    SenAnalytics("video_ads_available", placement, available ? "success" : "not_available",
                 GetTypeFromModule(module));
}

void AdvertisingManagerFrostwell::OnSendRevenue(const std::string&, const std::string& impressionJson,
                                                const std::string& adIdentifier, float revenue) {
    // A negative revenue is not reported, while zero passes this check and is sent.
    if (revenue < 0.0f) {
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value instead of throwing. That
    // value is not an object, so the revenue is still reported, only with an empty network and
    // location.
    const Engine::Json impression = Engine::Json::parse(impressionJson, nullptr, false);
    if (!impression.is_object()) {
        Engine::Log::Warning(
            "The impression report is not a JSON object; its network and country are left empty");
    }
    const std::shared_ptr<Vorn::IAnalytics> hub = Vorn::BehaviourBase::Analytics();
    if (!hub) {
        Engine::Log::Warning("The analytics hub is not registered; the ad revenue report is dropped");
        return;
    }
    hub->SendADS("purchase", Vorn::Dictionary{{"adUnitIdentifier", adIdentifier},
                                              {"currency", "USD"},
                                              {"networkName", ImpressionValue(impression, "network_name")},
                                              {"value", revenue},
                                              {"location", ImpressionValue(impression, "country_code")}});
}

std::string AdvertisingManagerFrostwell::GetTypeFromModule(AdModule module) {
    switch (module) {
        case AdModule::Banner:
            return "banner";
        case AdModule::Interstitial:
            return "interstitial";
        // Modules other than banner and interstitial fall through to "rewarded", None included.
        // The mapping is therefore not reversible for None: it becomes "rewarded", which
        // GetModuleFromType turns into RewardedVideo.
        default:
            return "rewarded";
    }
}

General::Abstraction::AdModule AdvertisingManagerFrostwell::GetModuleFromType(
    const std::optional<std::string>& type) {
    // An absent type compares unequal to each of the names, so it ends as None, just like an
    // unknown name. The comparison is case-sensitive.
    if (type == "banner") {
        return AdModule::Banner;
    }
    if (type == "interstitial") {
        return AdModule::Interstitial;
    }
    if (type == "rewarded") {
        return AdModule::RewardedVideo;
    }
    return AdModule::None;
}

void AdvertisingManagerFrostwell::Controller_OnAdStarted(AdModule adModule,
                                                         AdActionResultType responseResultType, int32_t delay,
                                                         const std::string& errorDescription,
                                                         const std::string& adIdentifier,
                                                         const std::string& advertisingPlacement) {
    // The base handles the start before the event is sent, so the analytics call comes after the
    // module's own state change.
    AdvertisingManager::Controller_OnAdStarted(adModule, responseResultType, delay, errorDescription,
                                               adIdentifier, advertisingPlacement);
    if (adModule != AdModule::Banner) {
        SenAnalytics("video_ads_started", advertisingPlacement, "start", GetTypeFromModule(adModule));
    }
}

void AdvertisingManagerFrostwell::Controller_OnAdHide(
    AdModule adModule, AdActionResultType responseResultType, const std::string& errorDescription,
    const std::string& adIdentifier, const std::string& advertisingPlacement, const std::string& result) {
    AdvertisingManager::Controller_OnAdHide(adModule, responseResultType, errorDescription, adIdentifier,
                                            advertisingPlacement, result);
    if (adModule != AdModule::Banner) {
        // The result text is forwarded as the controller gave it, unlike the start event, which
        // has the fixed result "start".
        SenAnalytics("video_ads_watch", advertisingPlacement, result, GetTypeFromModule(adModule));
    }
}

void AdvertisingManagerFrostwell::ActivityUpdater_OnUpdateInactivityTimer() {
    if (!IsAndroid()) {
        AdvertisingManager::ActivityUpdater_OnUpdateInactivityTimer();
        return;
    }
    // A warning that closed without its show button (declined, or gone with the whole UI) ends here, so
    // that the next one waits a whole inactivity delay instead of opening again at once.
    if (inactivityWarningOpen && !inactivityShowRequested && !warningInterstitial) {
        EndInactivityWarning();
        warningInterstitial = {};
        return;
    }
    // The checks run from cheap refusal to reportable failure: a placement that is not available
    // ends quietly, a missing network has its own report, and only then is a missing video
    // reported.
    if (!IsAdModuleByPlacementAvailable(AdModule::Interstitial, AdPlacementType::Inactivity)) {
        return;
    }
    if (!IsNetworkReachable()) {
        TrySendVideoAdsAvailableNoInternet(AdModule::Interstitial, AdPlacementType::Inactivity);
        return;
    }
    if (!IsVideoAvailable(AdModule::Interstitial)) {
        SenAnalytics("video_ads_available", AdPlacementType::Inactivity, "not_available", "interstitial");
        // Restarting the inactivity count puts a full delay before the next attempt, so the
        // "not_available" report is not repeated straight away. The timer is only looked up, not
        // created for this.
        if (const Engine::Ref<InactivityTimer> timer = InactivityTimer::InstanceIfExist()) {
            timer->ResetInactivityTimer();
        }
        return;
    }
    // Also while the interstitial asked for by the show button is on its way: its window is gone by then.
    if (warningInterstitial || inactivityShowRequested) {
        return;
    }
    // Raised before the window opens and lowered by EndInactivityWarning on each way out: the
    // window could not open, it closed without a request, or the ad request was answered.
    ForceShowInactivityInterstitial = true;
    warningInterstitial =
        ShowWarningInterstitial("inactivity", &AdvertisingManagerFrostwell::OnCloseWarningTimer);
    if (!warningInterstitial) {
        EndInactivityWarning();
        return;
    }
    // Set only once a window really exists; otherwise the next update would take the missing
    // window for a declined warning.
    inactivityWarningOpen = true;
}

void AdvertisingManagerFrostwell::OnCloseWarningTimer(bool) {
    CustomDebug::Log("OnCloseWarningTimer");
    // Must be set before the window goes away. The next update then sees an open warning, a
    // request and no window, skips the declined branch and stops at the later check instead of
    // opening a second warning.
    inactivityShowRequested = true;
    // The scheduled action and the ad callback both hold the manager weakly, so neither keeps it
    // alive, and each does nothing if it has been destroyed in the meantime.
    const std::weak_ptr<AdvertisingManagerFrostwell> weakSelf = Self();
    General::Scheduler::Instance()->CallMethodWithDelay(
        Self(), Engine::Action<>([weakSelf] {
            const auto manager = weakSelf.lock();
            if (manager == nullptr) {
                return;
            }
            // Goes through this class's override, so in a cheat build with ads off the callback
            // runs at once with Success and the sequence ends without an ad.
            manager->TryShowAdByModule(AdModule::Interstitial, AdPlacementType::Inactivity,
                                       Callback([weakSelf](AdActionResultType) {
                                           // The result type is ignored: a failed show ends the
                                           // sequence just as a successful one does, otherwise the
                                           // flags would stay set and block later inactivity
                                           // warnings.
                                           if (const auto answered = weakSelf.lock()) {
                                               answered->EndInactivityWarning();
                                               answered->warningInterstitial = {};
                                           }
                                       }));
        }),
        0.0f, false);
}

void AdvertisingManagerFrostwell::ZqApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered) {
    // Checked before the platform, so here the base handler too is reached only while the
    // background placement is available. The inactivity handler does it the other way round and
    // leaves the check to the base outside Android.
    if (!IsAdModuleByPlacementAvailable(AdModule::Interstitial, AdPlacementType::Background)) {
        return;
    }
    if (!IsAndroid()) {
        AdvertisingManager::ZqApplicationStateRegister_OnApplicationEnteredBackground(isEntered);
        return;
    }
    if (!IsNetworkReachable()) {
        TrySendVideoAdsAvailableNoInternet(AdModule::Interstitial, AdPlacementType::Background);
        return;
    }
    if (IsVideoAvailable(AdModule::Interstitial)) {
        // The warning opens on the return to the foreground, when isEntered is false. Going to the
        // background with a video ready does nothing, and neither does a return while a warning is
        // still held.
        if (warningInterstitial || isEntered) {
            return;
        }
        warningInterstitial =
            ShowWarningInterstitial("background", &AdvertisingManagerFrostwell::OnCloseWarningBack);
        return;
    }
    // At most one such report in each window of the timer's background age.
    const Engine::Ref<InactivityTimer> timer = InactivityTimer::Instance();
    // The direction is not looked at here, so the first event that finds no video sends the report
    // and sets the flag, and following ones stay quiet while it is set.
    if (timer && !timer->InterstitialBackgroundTimerAvailable()) {
        SenAnalytics("video_ads_available", AdPlacementType::Background, "not_available", "interstitial");
        timer->SetInterstitialBackgroundTimerAvailable(true);
    }
}

void AdvertisingManagerFrostwell::OnCloseWarningBack(bool) {
    CustomDebug::Log("OnCloseWarningBack");
    const std::weak_ptr<AdvertisingManagerFrostwell> weakSelf = Self();
    General::Scheduler::Instance()->CallMethodWithDelay(
        Self(), Engine::Action<>([weakSelf] {
            if (const auto manager = weakSelf.lock()) {
                // The empty callback means that nothing waits for the result: this path has no
                // flags to take back, unlike the inactivity one.
                manager->TryShowAdByModule(AdModule::Interstitial, AdPlacementType::Background, Callback());
            }
        }),
        0.0f, false);
    // Released here rather than when the ad answers, so a later return to the foreground can open
    // a new warning.
    warningInterstitial = {};
}

// Opens the window and binds the given close handler weakly to this manager. An empty reference
// means that it did not open; the inactivity path then undoes its state, while the background path
// just stores the empty reference and can try again at the next event.
Engine::Ref<WindowWarningInterstitial> AdvertisingManagerFrostwell::ShowWarningInterstitial(
    const std::string& placement, void (AdvertisingManagerFrostwell::*onClose)(bool)) {
    const std::shared_ptr<Env>& env = Env::Instance();
    // Both triggers can fire before the environment or its UI exists, so this is an expected
    // refusal and not a crash.
    if (!env || !env->UI()) {
        Engine::Log::Error("The interstitial warning cannot open: the game's UI is not made yet");
        return {};
    }
    return env->UI()->Messages().ShowWarningInterstitial(placement,
                                                         Engine::Action<bool>::BindWeak(Self(), onClose));
}

// Takes back the forced show, restarts the inactivity count and clears both progress flags. It
// does not touch warningInterstitial, so a caller that may still hold a window reference has to
// clear it as well, as the declined branch and the ad callback do.
void AdvertisingManagerFrostwell::EndInactivityWarning() {
    ForceShowInactivityInterstitial = false;
    if (const Engine::Ref<InactivityTimer> timer = InactivityTimer::InstanceIfExist()) {
        timer->ResetInactivityTimer();
    }
    inactivityWarningOpen = false;
    inactivityShowRequested = false;
}

}  // namespace Modules::Advertising
