/*
 * Runs the interstitial's cycle of load, show and reload on top of the base class's load
 * bookkeeping. A successful load sets the availability flag, ShowInterstitial presents the ad, and
 * its close or display failure begins the next load, which clears the flag. A failed load comes
 * back to LoadInterstitial through the base's delayed retry. The click flag links the callbacks of
 * one show: it is cleared at the start, set by a click and read at the close.
 */
#include "ads_analytics/mediation/MaxInterstitialModuleImplementor.h"

#include "ads_analytics/mediation/ZqMaxSettings.h"
#include "framework/debug/CustomDebug.h"
#include "sdk/mediation/MediationSdk.h"

namespace Modules::Max {

using General::CustomDebug;
using Sdk::Mediation::AdFormat;
using Sdk::Mediation::AdInfo;
using Sdk::Mediation::ErrorInfo;
using Sdk::Mediation::MediationSdk;

MaxInterstitialModuleImplementor::MaxInterstitialModuleImplementor(
    General::Abstraction::IAdvertisingService& service)
    : MaxModuleImplementor(
          service, Engine::Action<>::Bind(this, &MaxInterstitialModuleImplementor::LoadInterstitial)) {
    Sdk::Mediation::AdCallbacks& callbacks = MediationSdk::Callbacks(AdFormat::Interstitial);
    Listen(callbacks.OnLoaded, [this](const AdInfo& ad) { HandleLoaded(ad); });
    Listen(callbacks.OnLoadFailed, [this](const std::string& adUnitId, const ErrorInfo& error) {
        HandleLoadFailed(adUnitId, error);
    });
    Listen(callbacks.OnDisplayed, [this](const AdInfo& ad) { OnDisplayed(ad); });
    Listen(callbacks.OnClicked, [this](const AdInfo& ad) { OnClicked(ad); });
    Listen(callbacks.OnHidden, [this](const AdInfo& ad) { OnHidden(ad); });
    Listen(callbacks.OnDisplayFailed,
           [this](const AdInfo& ad, const ErrorInfo& error) { OnDisplayFailed(ad, error); });
    Listen(callbacks.OnRevenuePaid, [this](const AdInfo& ad) { OnRevenuePaid(ad); });
}

std::string MaxInterstitialModuleImplementor::InterstitialId() {
    return ZqMaxSettings::DoesInstanceExist() ? ZqMaxSettings::Instance()->InterstitialId : std::string();
}

void MaxInterstitialModuleImplementor::LoadInterstitial() {
    const std::string unitId = InterstitialId();
    // Must precede the SDK call: an answer sets the availability flag and measures its delay from
    // the request time noted here.
    BeginLoad();
    CustomDebug::Log("[MaxInterstitialModuleImplementor - LoadInterstitial] " + unitId);
    MediationSdk::LoadInterstitial(unitId);
    Invoke_OnAdRequested(unitId);
}

void MaxInterstitialModuleImplementor::ShowInterstitial(const std::string& placementName) {
    // Cleared before the SDK shows the ad, so that a click during the previous show doesn't mark
    // this one as "clicked".
    clicked = false;
    MediationSdk::ShowInterstitial(InterstitialId(), placementName);
    // Reports that the show was asked for; whether the ad really appeared is reported later by
    // OnDisplayed or OnDisplayFailed.
    Invoke_OnAdStarted(Result::Success, ShowDelay(), "", placementName);
}

void MaxInterstitialModuleImplementor::OnDisplayed(const AdInfo& ad) {
    Invoke_OnAdShow(Result::Success, ShowDelay(), "", ad.adUnitId);
}

void MaxInterstitialModuleImplementor::OnDisplayFailed(const AdInfo& ad, const ErrorInfo& error) {
    // The reload comes before the report, so the old ad's availability is already cleared when
    // listeners hear of the failure. Starting a load moves only the request time, so ShowDelay()
    // still counts from the last load answer.
    LoadInterstitial();
    Invoke_OnAdShow(Result::Error, ShowDelay(), Describe(error), ad.adUnitId);
}

void MaxInterstitialModuleImplementor::OnClicked(const AdInfo& ad) {
    Invoke_OnAdClick(ad.adUnitId);
    clicked = true;
}

void MaxInterstitialModuleImplementor::OnHidden(const AdInfo& ad) {
    // Starting the next load leaves the click flag alone, so the report below still describes the
    // ad that has just closed.
    LoadInterstitial();
    Invoke_OnAdHide(Result::Skip, "", ad.adUnitId, ad.placement, clicked ? "clicked" : "watched");
}

void MaxInterstitialModuleImplementor::OnRevenuePaid(const AdInfo& ad) {
    CustomDebug::LogFormat("---> Inter1 revenue paid {0}", ad.revenue);
    HandleRevenuePaid(ad);
}

}  // namespace Modules::Max
