#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/advertising/IAdvertisingService.h"
#include "ads_analytics/mediation/MaxBannerModuleImplementor.h"
#include "ads_analytics/mediation/MaxInterstitialModuleImplementor.h"
#include "ads_analytics/mediation/MaxRewardedAdModuleImplementor.h"
#include "engine/core/Event.h"

namespace Modules::Max {

// The ad back-end over the mediation SDK (service name "max"). It offers one implementor per format whose
// settings switch is on and whose unit id is set, made in the order banner, interstitial, rewarded; its
// start begins their first loads and always reports Success. Without a settings asset it offers none.
// Must be owned by a std::shared_ptr once its implementors may load. Main thread only.
class MaxAdvertisingServiceImplementor : public virtual General::Abstraction::IAdvertisingService {
public:
    using InitializationStatus = General::ServicesInitialization::InitializationStatus;
    using InitializedEvent =
        Engine::Event<std::shared_ptr<General::ServicesInitialization::IInitializable>, InitializationStatus>;

    MaxAdvertisingServiceImplementor();
    MaxAdvertisingServiceImplementor(const MaxAdvertisingServiceImplementor&) = delete;
    MaxAdvertisingServiceImplementor& operator=(const MaxAdvertisingServiceImplementor&) = delete;
    // Stops the implementors' SDK callbacks and scheduled reloads.
    ~MaxAdvertisingServiceImplementor() override;

    [[nodiscard]] bool IsSupportedByCurrentPlatform() const override { return true; }
    [[nodiscard]] std::string ServiceName() const override { return "max"; }
    [[nodiscard]] std::vector<std::shared_ptr<Advertising::IEventAds>> SupportedAdsModules() const override {
        return supportedAdsModules;
    }
    InitializedEvent& OnServiceInitialized() override { return onServiceInitialized; }
    [[nodiscard]] bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    // Passes the flag to the SDK's has-user-consent setting.
    void SetUserConsent(bool isConsentAvailable) override;
    // Starts the first load of the interstitial, the rewarded ad and the banner, then reports Success.
    void Initialize() override;

    // None when the format is left out.
    std::shared_ptr<MaxInterstitialModuleImplementor> interstitialModuleImplementor;
    std::shared_ptr<MaxRewardedAdModuleImplementor> rewardedAdModuleImplementor;
    std::shared_ptr<MaxBannerModuleImplementor> bannerModuleImplementor;

private:
    InitializedEvent onServiceInitialized;
    std::vector<std::shared_ptr<Advertising::IEventAds>> supportedAdsModules;
};

}  // namespace Modules::Max
