/*
 * Drives the rewarded ad's cycle of load, show and close, turning the mediation SDK's callbacks
 * into the module's own events. ShowVideo opens a show by setting isCloseDue and raising
 * showCount; the close is then reported by OnRewardReceived or by CloseCanceled, whichever first
 * finds isCloseDue still set and clears it. OnHidden and OnDisplayFailed start the next load
 * before they schedule or report the show's result, so loading does not wait for the grace period.
 */
#include "ads_analytics/mediation/MaxRewardedAdModuleImplementor.h"

#include "ads_analytics/mediation/ZqMaxSettings.h"
#include "framework/debug/CustomDebug.h"
#include "sdk/mediation/MediationSdk.h"

namespace Modules::Max {

using General::CustomDebug;
using Sdk::Mediation::AdFormat;
using Sdk::Mediation::AdInfo;
using Sdk::Mediation::ErrorInfo;
using Sdk::Mediation::MediationSdk;
using Sdk::Mediation::Reward;

MaxRewardedAdModuleImplementor::MaxRewardedAdModuleImplementor(
    General::Abstraction::IAdvertisingService& service)
    : MaxModuleImplementor(service,
                           Engine::Action<>::Bind(this, &MaxRewardedAdModuleImplementor::LoadRewardedAd)) {
    Sdk::Mediation::AdCallbacks& callbacks = MediationSdk::Callbacks(AdFormat::Rewarded);
    Listen(callbacks.OnLoaded, [this](const AdInfo& ad) { HandleLoaded(ad); });
    Listen(callbacks.OnLoadFailed, [this](const std::string& adUnitId, const ErrorInfo& error) {
        HandleLoadFailed(adUnitId, error);
    });
    Listen(callbacks.OnDisplayed, [this](const AdInfo& ad) { OnDisplayed(ad); });
    Listen(callbacks.OnClicked, [this](const AdInfo& ad) { OnClicked(ad); });
    Listen(callbacks.OnRevenuePaid, [this](const AdInfo& ad) { OnRevenuePaid(ad); });
    Listen(callbacks.OnHidden, [this](const AdInfo& ad) { OnHidden(ad); });
    Listen(callbacks.OnDisplayFailed,
           [this](const AdInfo& ad, const ErrorInfo& error) { OnDisplayFailed(ad, error); });
    Listen(callbacks.OnRewardReceived,
           [this](const AdInfo& ad, const Reward& reward) { OnRewardReceived(ad, reward); });
}

std::string MaxRewardedAdModuleImplementor::RewardedId() {
    return ZqMaxSettings::DoesInstanceExist() ? ZqMaxSettings::Instance()->RewardedId : std::string();
}

void MaxRewardedAdModuleImplementor::LoadRewardedAd() {
    const std::string unitId = RewardedId();
    // The load is opened before the SDK call, so a callback arriving during that call finds it
    // already begun.
    BeginLoad();
    MediationSdk::LoadRewardedAd(unitId);
    Invoke_OnAdRequested(unitId);
}

void MaxRewardedAdModuleImplementor::ShowVideo(const std::string& placementName) {
    const std::string unitId = RewardedId();
    CustomDebug::Log("[MaxRewardedAdModuleImplementor - ShowVideo] " + unitId);
    // The per-show state is renewed before the SDK call, so a callback raised inside
    // ShowRewardedAd already counts for this show. The new showCount also makes a cancel timer
    // left from the previous show stale.
    isWatched = false;
    clicked = false;
    ++showCount;
    isCloseDue = true;
    MediationSdk::ShowRewardedAd(unitId, placementName);
    Invoke_OnAdStarted(Result::Success, ShowDelay(), "", placementName);
}

void MaxRewardedAdModuleImplementor::OnDisplayed(const AdInfo& ad) {
    Invoke_OnAdShow(Result::Success, ShowDelay(), "", ad.adUnitId);
}

void MaxRewardedAdModuleImplementor::OnDisplayFailed(const AdInfo& ad, const ErrorInfo& error) {
    // A failed display is answered by its show event; no close follows it.
    isCloseDue = false;
    LoadRewardedAd();
    Invoke_OnAdShow(Result::Error, ShowDelay(), Describe(error), ad.adUnitId);
}

void MaxRewardedAdModuleImplementor::OnClicked(const AdInfo& ad) {
    clicked = true;
    Invoke_OnAdClick(ad.adUnitId);
}

void MaxRewardedAdModuleImplementor::OnRewardReceived(const AdInfo& ad, const Reward&) {
    // Drops a reward for a show that was already closed, canceled after the grace period or failed
    // to display, so a repeated reward cannot report a second close.
    if (!isCloseDue) {
        return;
    }
    isWatched = true;
    isCloseDue = false;
    Invoke_OnAdHide(Result::Success, "", ad.adUnitId, ad.placement, clicked ? "clicked" : "watched");
}

void MaxRewardedAdModuleImplementor::OnHidden(const AdInfo& ad) {
    LoadRewardedAd();
    // A reward that came first has already closed the show, so no timer is needed.
    if (!isCloseDue) {
        return;
    }
    // The reward may still be on its way; the show closes as canceled only when none came in time.
    scheduler->CallMethodWithDelay(shared_from_this(), Engine::Action<>([this, showNumber = showCount, ad] {
                                       CloseCanceled(showNumber, ad);
                                   }),
                                   RewardGraceSeconds, true);
}

// Runs after the grace period with the number captured in OnHidden. If show 1 is hidden and show 2
// starts within 0.5 seconds, showNumber 1 no longer equals showCount 2, so the old timer cannot
// cancel the running show.
void MaxRewardedAdModuleImplementor::CloseCanceled(int64_t showNumber, const AdInfo& ad) {
    if (!isCloseDue || showNumber != showCount) {
        return;
    }
    isCloseDue = false;
    Invoke_OnAdHide(Result::Skip, "", ad.adUnitId, ad.placement, "canceled");
}

void MaxRewardedAdModuleImplementor::OnRevenuePaid(const AdInfo& ad) {
    CustomDebug::LogFormat("---> Rewarded1 revenue {0}", ad.revenue);
    HandleRevenuePaid(ad);
}

}  // namespace Modules::Max
