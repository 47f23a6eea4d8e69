/*
 * Turns the settings asset into a set of ad formats, starts their first loads and stops them when
 * the service goes. The constructor alone decides which formats exist: a format that is left out
 * keeps a null pointer, which is why the later steps test each pointer. Each implementor is held
 * twice, by its own typed pointer and by the list handed to callers.
 */
#include "ads_analytics/mediation/MaxAdvertisingServiceImplementor.h"

#include "ads_analytics/mediation/MaxUtils.h"
#include "ads_analytics/mediation/ZqMaxSettings.h"
#include "framework/debug/CustomDebug.h"
#include "sdk/mediation/MediationSdk.h"

namespace Modules::Max {

MaxAdvertisingServiceImplementor::MaxAdvertisingServiceImplementor() {
    // This test must come before Instance(), which makes default settings when there is no asset.
    // After the early return the list is empty and the three pointers are null, so Initialize
    // loads nothing but still reports.
    if (!ZqMaxSettings::DoesInstanceExist()) {
        General::CustomDebug::LogError("[MaxAdvertisingServiceImplementor] Need ZqMaxSettings to init Max");
        return;
    }
    MaxUtils::Initialize();
    const std::shared_ptr<ZqMaxSettings> settings = ZqMaxSettings::Instance();
    if (settings->IsBannerEnabled && !settings->BannerId.empty()) {
        bannerModuleImplementor = std::make_shared<MaxBannerModuleImplementor>(*this);
        supportedAdsModules.push_back(bannerModuleImplementor);
    }
    if (settings->IsInterstitialEnabled && !settings->InterstitialId.empty()) {
        interstitialModuleImplementor = std::make_shared<MaxInterstitialModuleImplementor>(*this);
        supportedAdsModules.push_back(interstitialModuleImplementor);
    }
    if (settings->IsRewardedEnabled && !settings->RewardedId.empty()) {
        rewardedAdModuleImplementor = std::make_shared<MaxRewardedAdModuleImplementor>(*this);
        supportedAdsModules.push_back(rewardedAdModuleImplementor);
    }
}

MaxAdvertisingServiceImplementor::~MaxAdvertisingServiceImplementor() {
    // Callers may hold shared pointers taken from the list, so an implementor can outlive this
    // service, to which it was given a reference. Shutdown ends its SDK callbacks and pending
    // retries before that reference goes stale.
    if (bannerModuleImplementor != nullptr) {
        bannerModuleImplementor->Shutdown();
    }
    if (interstitialModuleImplementor != nullptr) {
        interstitialModuleImplementor->Shutdown();
    }
    if (rewardedAdModuleImplementor != nullptr) {
        rewardedAdModuleImplementor->Shutdown();
    }
}

void MaxAdvertisingServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    Sdk::Mediation::MediationSdk::SetHasUserConsent(isConsentAvailable);
}

void MaxAdvertisingServiceImplementor::Initialize() {
    if (interstitialModuleImplementor != nullptr) {
        interstitialModuleImplementor->LoadInterstitial();
    }
    if (rewardedAdModuleImplementor != nullptr) {
        rewardedAdModuleImplementor->LoadRewardedAd();
    }
    if (bannerModuleImplementor != nullptr) {
        bannerModuleImplementor->LoadBanner();
    }
    // Success means that the loads were started, not that an ad is ready; their answers arrive
    // through the SDK callbacks. shared_from_this() needs an owning std::shared_ptr, so this can't
    // run from the constructor.
    onServiceInitialized.Invoke(
        std::dynamic_pointer_cast<General::ServicesInitialization::IInitializable>(shared_from_this()),
        InitializationStatus::Success);
}

}  // namespace Modules::Max
