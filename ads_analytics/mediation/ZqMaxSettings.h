#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/singletons/AssetSingleton.h"
#include "sdk/mediation/MediationTypes.h"

namespace Modules::Max {

// The mediation adapter's settings asset: the SDK key, the ad unit id and switch of each format, the
// banner's options and the legal links. The SDK key is a secret of the build and is never logged.
class ZqMaxSettings : public General::AssetSingleton<ZqMaxSettings> {
public:
    // The adapter names the editor offers; nothing reads them at run time.
    static inline const std::vector<std::string> DefaultAdapters{
        "DesktopExchangeAdapter", "SampleAdsAdapter", "LoopbackMediaAdapter", "BidStreamAdapter",
        "PixelReachAdapter",      "TapGridAdapter",   "VistaPlayAdapter",     "NorthwindAdsAdapter"};

    // The SDK wrappers of the module library; nothing reads them at run time.
    std::vector<std::string> ConsentApiClassesNames{
        "ZqAttributionManager", "ZqProductAnalyticsManager", "ZqSocialEventsManager",
        "ZqCrashReportManager", "ZqPushNotificationManager", "ZqRemoteConfigManager",
        "ZqCloudSaveManager",   "ZqInAppPurchaseManager",    "ZqLeaderboardManager",
        "ZqAchievementManager", "ZqCrossPromoManager",       "ZqRateUsManager",
        "ZqDeepLinkManager",    "ZqSupportChatManager"};
    std::string SdkKey;
    bool IsDebuggerEnabled = false;
    bool IsBannerEnabled = true;
    std::string BannerId;
    bool IsInterstitialEnabled = true;
    std::string InterstitialId;
    bool IsRewardedEnabled = true;
    std::string RewardedId;
    Sdk::Mediation::BannerPosition BannerPosition = Sdk::Mediation::BannerPosition::BottomCenter;
    int32_t PhoneBannerWidth = 320;
    int32_t TabletBannerWidth = 728;
    // The banner's extra parameters "adaptive_banner", "force_banner" and
    // "should_stop_auto_refresh_on_ad_expand".
    bool EnableAdaptiveBanners = false;
    bool ForceBanners = false;
    bool ShouldStopAutoRefreshOnAdExpand = true;
    std::string PrivacyUrl = "https://publisher.example/privacy-policy";
    std::string TermsUrl = "https://publisher.example/terms-of-use";
    std::vector<std::string> EnabledAdapters = DefaultAdapters;
    // Assembly-qualified names of the classes that receive the consent flag.
    std::vector<std::string> consentApiClassesNamesIncludingAssemblies;

    [[nodiscard]] const std::vector<std::string>& ConsentApiClassesNamesIncludingAssemblies() const {
        return consentApiClassesNamesIncludingAssemblies;
    }
};

}  // namespace Modules::Max
