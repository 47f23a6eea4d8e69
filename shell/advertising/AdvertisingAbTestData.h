#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ads_analytics/advertising/AdContractData.h"
#include "shell/advertising/AdsData.h"

// The game's fixed A/B data for the ad module: the interstitial and banner tuning of the AdsData asset and
// the rewarded schedules of the game's placements. The tuning cannot be changed through the contract (its
// setters do nothing), so the object stays as it was made for the life of the process. Main thread only.
class AdvertisingAbTestData : public virtual Modules::Advertising::IInGameAdvertisingAbTestData,
                              public virtual Modules::General::Abstraction::IAbTestRewardSettingsData {
public:
    using AbTestRvSettings = Modules::General::Abstraction::AbTestRvSettings;
    using RvPlacementAbTestData = Modules::General::Abstraction::RvPlacementAbTestData;

    AdvertisingAbTestData();

    [[nodiscard]] std::map<AdModule, float> advertisingAvailabilityEventInfo() const override {
        return advertisingAvailabilityEventInfo_;
    }
    void SetadvertisingAvailabilityEventInfo(std::map<AdModule, float> value) override {
        advertisingAvailabilityEventInfo_ = std::move(value);
    }

    [[nodiscard]] int32_t minLevelForBannerShowing() const override;
    void SetminLevelForBannerShowing(int32_t) override {}
    [[nodiscard]] int32_t minLevelForInterstitialShowing() const override;
    void SetminLevelForInterstitialShowing(int32_t) override {}
    [[nodiscard]] float delayBetweenInterstitials() const override;
    void SetdelayBetweenInterstitials(float) override {}
    [[nodiscard]] bool isNeedShowInterstitialBeforeResult() const override;
    void SetisNeedShowInterstitialBeforeResult(bool) override {}
    [[nodiscard]] bool isNeedShowInterstitialAfterResult() const override;
    void SetisNeedShowInterstitialAfterResult(bool) override {}
    [[nodiscard]] bool isNeedShowInterstitialAfterBackground() const override;
    void SetisNeedShowInterstitialAfterBackground(bool) override {}
    [[nodiscard]] bool isNeedShowInactivityInterstitial() const override;
    void SetisNeedShowInactivityInterstitial(bool) override {}
    [[nodiscard]] float delayBetweenInactivityInterstitials() const override;
    void SetdelayBetweenInactivityInterstitials(float) override {}
    [[nodiscard]] bool isNeedShowSettingsOpenInterstitials() const override;
    void SetisNeedShowSettingsOpenInterstitials(bool) override {}
    [[nodiscard]] bool isNeedShowSettingsCloseInterstitials() const override;
    void SetisNeedShowSettingsCloseInterstitials(bool) override {}
    [[nodiscard]] bool isNeedShowGalleryOpenInterstitials() const override;
    void SetisNeedShowGalleryOpenInterstitials(bool) override {}
    [[nodiscard]] bool isNeedShowGalleryCloseInterstitials() const override;
    void SetisNeedShowGalleryCloseInterstitials(bool) override {}
    [[nodiscard]] bool isNeedShowInGameRestartInterstitial() const override;
    void SetisNeedShowInGameRestartInterstitial(bool) override {}
    [[nodiscard]] bool isNeedShow9ChestInterstitial() const override;
    void SetisNeedShow9ChestInterstitial(bool) override {}
    [[nodiscard]] bool isNeedShowInterstitialAfterSegment() const override;
    void SetisNeedShowInterstitialAfterSegment(bool) override {}

    // A new list on every call, one entry per scheduled placement in the order "ResultCoins",
    // "ResultStars", "Chest", "Bubble", "Lottery"; the schedules themselves are shared between calls.
    [[nodiscard]] std::vector<std::shared_ptr<RvPlacementAbTestData>> GetRewardsSettings() override;

    std::shared_ptr<AbTestRvSettings> BubbleRewardSettings;
    std::shared_ptr<AbTestRvSettings> ChestRewardSettings;
    std::shared_ptr<AbTestRvSettings> LotteryRewardSettings;
    std::shared_ptr<AbTestRvSettings> ResultCoinsRewardSettings;
    std::shared_ptr<AbTestRvSettings> ResultStarsRewardSettings;

private:
    // The asset, loaded from "AsdBalance/AdsData" at the first tuning read and kept by this object. When
    // the package has none, the code defaults of a fresh asset serve (logged once).
    const AdsData& Tuning() const;

    mutable std::shared_ptr<AdsData> adsData;
    std::map<AdModule, float> advertisingAvailabilityEventInfo_;
};
