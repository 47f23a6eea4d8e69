/*
 * Drives one banner unit through the mediation SDK and turns its callbacks and the show and hide
 * calls into the module's ad events. The base class keeps the load dates, the availability flag
 * and the retry, and calls LoadBanner again after a failed load. Showing and hiding act on the
 * unit that LoadBanner created, so the load has to come first. Their events are reported straight
 * after the SDK call, without waiting for a callback.
 */
#include "ads_analytics/mediation/MaxBannerModuleImplementor.h"

#include "ads_analytics/mediation/ZqMaxSettings.h"
#include "engine/math/Color.h"
#include "framework/debug/CustomDebug.h"
#include "sdk/mediation/MediationSdk.h"

namespace Modules::Max {

using General::CustomDebug;
using Sdk::Mediation::AdFormat;
using Sdk::Mediation::AdInfo;
using Sdk::Mediation::ErrorInfo;
using Sdk::Mediation::MediationSdk;

namespace {

// The SDK takes its extra banner parameters as text, so the switches are spelled out.
const char* TrueOrFalse(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// LoadBanner is handed to the base as the operation to retry. Failure 1 retries after 2 seconds
// and failure 3 after 8; from failure 6 on the wait stays at 64 seconds, until a successful load
// resets the count.
MaxBannerModuleImplementor::MaxBannerModuleImplementor(General::Abstraction::IAdvertisingService& service)
    : MaxModuleImplementor(service, Engine::Action<>::Bind(this, &MaxBannerModuleImplementor::LoadBanner)) {
    Sdk::Mediation::AdCallbacks& callbacks = MediationSdk::Callbacks(AdFormat::Banner);
    Listen(callbacks.OnRevenuePaid, [this](const AdInfo& ad) { HandleRevenuePaid(ad); });
    Listen(callbacks.OnClicked, [this](const AdInfo& ad) { OnClicked(ad); });
    Listen(callbacks.OnLoaded, [this](const AdInfo& ad) { HandleLoaded(ad); });
    Listen(callbacks.OnLoadFailed, [this](const std::string& adUnitId, const ErrorInfo& error) {
        HandleLoadFailed(adUnitId, error);
    });
}

std::string MaxBannerModuleImplementor::BannerId() {
    return ZqMaxSettings::DoesInstanceExist() ? ZqMaxSettings::Instance()->BannerId : std::string();
}

Sdk::Mediation::BannerPosition MaxBannerModuleImplementor::BannerPosition() {
    return ZqMaxSettings::DoesInstanceExist() ? ZqMaxSettings::Instance()->BannerPosition
                                              : Sdk::Mediation::BannerPosition::BottomCenter;
}

int32_t MaxBannerModuleImplementor::BannerWidth() {
    // Unlike the id and the position, the width has no fallback of its own: Instance() supplies
    // default settings when there is no asset.
    const std::shared_ptr<ZqMaxSettings> settings = ZqMaxSettings::Instance();
    return MediationSdk::IsTablet() ? settings->TabletBannerWidth : settings->PhoneBannerWidth;
}

void MaxBannerModuleImplementor::LoadBanner() {
    const std::string unitId = BannerId();
    // Comes before the SDK calls because it clears the availability flag and notes the time from
    // which the answer's delay is measured; run later, it could wipe out an answer that had
    // already come.
    BeginLoad();
    CustomDebug::Log("[MaxBannerModuleImplementor - LoadBanner] " + unitId);
    const std::shared_ptr<ZqMaxSettings> settings = ZqMaxSettings::Instance();
    // The parameters are set before CreateBanner, since creating the banner also starts its load.
    MediationSdk::SetBannerExtraParameter(unitId, "adaptive_banner",
                                          TrueOrFalse(settings->EnableAdaptiveBanners));
    MediationSdk::SetBannerExtraParameter(unitId, "force_banner", TrueOrFalse(settings->ForceBanners));
    MediationSdk::SetBannerExtraParameter(unitId, "should_stop_auto_refresh_on_ad_expand",
                                          TrueOrFalse(settings->ShouldStopAutoRefreshOnAdExpand));
    MediationSdk::CreateBanner(unitId, BannerPosition());
    MediationSdk::SetBannerBackgroundColor(unitId, Engine::Color::white());
}

void MaxBannerModuleImplementor::ShowBanner(const std::string&) {
    const std::string unitId = BannerId();
    MediationSdk::ShowBanner(unitId);
    // ShowDelay() counts from the last load answer, or from the construction of this object if
    // none has come yet.
    Invoke_OnAdShow(Result::Success, ShowDelay(), "", unitId);
    Invoke_OnAdStarted(Result::Success, ShowDelay(), "", unitId);
}

void MaxBannerModuleImplementor::HideBanner() {
    const std::string unitId = BannerId();
    MediationSdk::HideBanner(unitId);
    // The outcome is "watched" even after a click, because OnClicked only passes the click on and
    // keeps no state.
    Invoke_OnAdHide(Result::Success, "", unitId, "banner", "watched");
}

void MaxBannerModuleImplementor::OnClicked(const AdInfo& ad) {
    Invoke_OnAdClick(ad.adUnitId);
}

}  // namespace Modules::Max
