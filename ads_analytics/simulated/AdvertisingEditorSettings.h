#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ads_analytics/simulated/AdModuleSettings.h"
#include "ads_analytics/simulated/CustomBannerSettings.h"
#include "framework/contracts/AdModule.h"
#include "framework/singletons/AssetSingleton.h"

namespace Modules::Advertising {

// The simulated ad network's settings asset: which formats it offers and how each behaves.
class AdvertisingEditorSettings : public General::AssetSingleton<AdvertisingEditorSettings> {
public:
    const CustomBannerSettings& EditorBannerSettings() const { return customBannerSettings; }
    const VideoSettings& EditorVideoSettings() const { return videoSettings; }
    const InterstitialSettings& EditorInterstitialModuleSettings() const {
        return interstitialModuleSettings;
    }
    const RewardedVideoSettings& EditorRewardedVideoModuleSettings() const {
        return rewardedVideoModuleSettings;
    }

    // The formats of the module settings whose format is among supportedModules, in field order (banner,
    // interstitial, rewarded video).
    std::vector<General::Abstraction::AdModule> SupportedModules();

    // A set of AdModule flags: rewarded video, interstitial and banner.
    General::Abstraction::AdModule supportedModules = static_cast<General::Abstraction::AdModule>(7);
    CustomBannerSettings customBannerSettings;
    VideoSettings videoSettings;
    InterstitialSettings interstitialModuleSettings;
    RewardedVideoSettings rewardedVideoModuleSettings;
    // The module settings by field name, in field order; built on first use.
    std::vector<std::pair<std::string, const AdModuleSettings*>> modules;
};

}  // namespace Modules::Advertising
