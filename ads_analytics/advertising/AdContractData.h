#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/contracts/AdModule.h"

namespace Modules::General::Abstraction {

// The player facts the ad manager needs; the game supplies them at start.
class IAdvertisingNecessaryInfo : public virtual Engine::Object {
public:
    // Once the user had their personal data deleted, rewarded videos, banners and interstitials stay closed.
    [[nodiscard]] virtual bool IsPersonalDataDeleted() const = 0;
    // Raised when the deletion was just detected.
    virtual Engine::Event<>& OnPersonalDataDeletingDetect() = 0;
    // 1 for the first level.
    [[nodiscard]] virtual int32_t CurrentPlayerLevel() const = 0;
    virtual Engine::Event<int32_t>& OnPlayerLevelUpdate() = 0;
};

// The marker of the A/B data objects handed to the ad manager; it looks for the richer contracts below.
class IAdvertisingAbTestData : public virtual Engine::Object {};

// What a rewarded placement offers at one level.
enum class RewardedVideoShowingAdsState : int32_t { None = 0, Rewarded = 1, FreeReward = 2 };

// What a rewarded placement offers at the player's level.
class RewardedVideoPlacementSettings {
public:
    RewardedVideoShowingAdsState showAdsState = RewardedVideoShowingAdsState::Rewarded;
    float reward = 0.0F;
};

// One placement's rewarded schedule: RewardedMain is indexed by level - 1, RewardedLoop repeats after it.
class AbTestRvSettings {
public:
    std::vector<RewardedVideoShowingAdsState> RewardedMain{
        RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::FreeReward,
        RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::Rewarded};
    std::vector<RewardedVideoShowingAdsState> RewardedLoop{RewardedVideoShowingAdsState::Rewarded,
                                                           RewardedVideoShowingAdsState::None};
    float RewardValue = 50.0F;
};

// The rewarded schedule of one named placement.
class RvPlacementAbTestData {
public:
    RvPlacementAbTestData(std::string placementName, std::shared_ptr<AbTestRvSettings> rvSettings)
        : placementName_(std::move(placementName)), rvSettings_(std::move(rvSettings)) {}

    [[nodiscard]] const std::string& PlacementName() const { return placementName_; }
    [[nodiscard]] const std::shared_ptr<AbTestRvSettings>& RvSettings() const { return rvSettings_; }

private:
    std::string placementName_;
    std::shared_ptr<AbTestRvSettings> rvSettings_;
};

// The rewarded schedules by placement, read once by the manager's start.
class IAbTestRewardSettingsData : public virtual Engine::Object {
public:
    [[nodiscard]] virtual std::vector<std::shared_ptr<RvPlacementAbTestData>> GetRewardsSettings() = 0;
};

// Cross-promotion tuning. Nothing in this game implements it, so cross-promotion never runs.
class ICrossPromoAdvertisingAbTestData : public virtual Engine::Object {
public:
    // Every how many interstitials a cross-promotion one may come.
    [[nodiscard]] virtual int32_t xPromoIntersititalPresentationOffset() const = 0;
    virtual void SetxPromoIntersititalPresentationOffset(int32_t value) = 0;
    [[nodiscard]] virtual int32_t xPromoInterstitialMaxPerDay() const = 0;
    virtual void SetxPromoInterstitialMaxPerDay(int32_t value) = 0;
    // The interstitial count from which cross-promotion may start.
    [[nodiscard]] virtual int32_t xPromoFirstInterstitialShowNumber() const = 0;
    virtual void SetxPromoFirstInterstitialShowNumber(int32_t value) = 0;
};

// The sampling of one analytics back-end: the names subject to it and the share of them dropped.
class SamplingAbTestData {
public:
    SamplingAbTestData();

    int32_t SamplingDropPercent = 95;
    std::vector<std::string> SamplingDropEvents;
};

// Sampling per analytics back-end, keyed by the back-end's full type name.
class ModulesSamplingAbTestData {
public:
    ModulesSamplingAbTestData();

    bool IsSamplingMigrationAllowed = false;
    std::map<std::string, std::shared_ptr<SamplingAbTestData>> SamplingTestDataPerModule;
};

}  // namespace Modules::General::Abstraction

namespace Modules::Advertising {

// The tuning of interstitials and banners; each value names the availability check that reads it.
class IInGameAdvertisingAbTestData : public virtual General::Abstraction::IAdvertisingAbTestData {
public:
    using AdModule = General::Abstraction::AdModule;

    [[nodiscard]] virtual std::map<AdModule, float> advertisingAvailabilityEventInfo() const = 0;
    virtual void SetadvertisingAvailabilityEventInfo(std::map<AdModule, float> value) = 0;
    [[nodiscard]] virtual int32_t minLevelForBannerShowing() const = 0;
    virtual void SetminLevelForBannerShowing(int32_t value) = 0;
    [[nodiscard]] virtual int32_t minLevelForInterstitialShowing() const = 0;
    virtual void SetminLevelForInterstitialShowing(int32_t value) = 0;
    // Seconds.
    [[nodiscard]] virtual float delayBetweenInterstitials() const = 0;
    virtual void SetdelayBetweenInterstitials(float value) = 0;
    [[nodiscard]] virtual bool isNeedShowInterstitialBeforeResult() const = 0;
    virtual void SetisNeedShowInterstitialBeforeResult(bool value) = 0;
    [[nodiscard]] virtual bool isNeedShowInterstitialAfterResult() const = 0;
    virtual void SetisNeedShowInterstitialAfterResult(bool value) = 0;
    [[nodiscard]] virtual bool isNeedShowInterstitialAfterBackground() const = 0;
    virtual void SetisNeedShowInterstitialAfterBackground(bool value) = 0;
    [[nodiscard]] virtual bool isNeedShowInactivityInterstitial() const = 0;
    virtual void SetisNeedShowInactivityInterstitial(bool value) = 0;
    // Seconds.
    [[nodiscard]] virtual float delayBetweenInactivityInterstitials() const = 0;
    virtual void SetdelayBetweenInactivityInterstitials(float value) = 0;
    [[nodiscard]] virtual bool isNeedShowSettingsOpenInterstitials() const = 0;
    virtual void SetisNeedShowSettingsOpenInterstitials(bool value) = 0;
    [[nodiscard]] virtual bool isNeedShowSettingsCloseInterstitials() const = 0;
    virtual void SetisNeedShowSettingsCloseInterstitials(bool value) = 0;
    [[nodiscard]] virtual bool isNeedShowGalleryOpenInterstitials() const = 0;
    virtual void SetisNeedShowGalleryOpenInterstitials(bool value) = 0;
    [[nodiscard]] virtual bool isNeedShowGalleryCloseInterstitials() const = 0;
    virtual void SetisNeedShowGalleryCloseInterstitials(bool value) = 0;
    [[nodiscard]] virtual bool isNeedShowInGameRestartInterstitial() const = 0;
    virtual void SetisNeedShowInGameRestartInterstitial(bool value) = 0;
    [[nodiscard]] virtual bool isNeedShow9ChestInterstitial() const = 0;
    virtual void SetisNeedShow9ChestInterstitial(bool value) = 0;
    [[nodiscard]] virtual bool isNeedShowInterstitialAfterSegment() const = 0;
    virtual void SetisNeedShowInterstitialAfterSegment(bool value) = 0;
};

// The module's ready-made tuning; this game reads its own asset instead.
class DefaultAdvertisingTestData : public virtual IInGameAdvertisingAbTestData {
public:
    [[nodiscard]] std::map<AdModule, float> advertisingAvailabilityEventInfo() const override {
        return availabilityEventInfo_;
    }
    void SetadvertisingAvailabilityEventInfo(std::map<AdModule, float> value) override {
        availabilityEventInfo_ = std::move(value);
    }
    [[nodiscard]] int32_t minLevelForBannerShowing() const override { return minLevelForBanner_; }
    void SetminLevelForBannerShowing(int32_t value) override { minLevelForBanner_ = value; }
    [[nodiscard]] int32_t minLevelForInterstitialShowing() const override { return minLevelForInterstitial_; }
    void SetminLevelForInterstitialShowing(int32_t value) override { minLevelForInterstitial_ = value; }
    [[nodiscard]] float delayBetweenInterstitials() const override { return delayBetweenInterstitials_; }
    void SetdelayBetweenInterstitials(float value) override { delayBetweenInterstitials_ = value; }
    [[nodiscard]] bool isNeedShowInterstitialBeforeResult() const override { return beforeResult_; }
    void SetisNeedShowInterstitialBeforeResult(bool value) override { beforeResult_ = value; }
    [[nodiscard]] bool isNeedShowInterstitialAfterResult() const override { return afterResult_; }
    void SetisNeedShowInterstitialAfterResult(bool value) override { afterResult_ = value; }
    [[nodiscard]] bool isNeedShowInterstitialAfterBackground() const override { return afterBackground_; }
    void SetisNeedShowInterstitialAfterBackground(bool value) override { afterBackground_ = value; }
    [[nodiscard]] bool isNeedShowInactivityInterstitial() const override { return inactivity_; }
    void SetisNeedShowInactivityInterstitial(bool value) override { inactivity_ = value; }
    [[nodiscard]] float delayBetweenInactivityInterstitials() const override {
        return delayBetweenInactivity_;
    }
    void SetdelayBetweenInactivityInterstitials(float value) override { delayBetweenInactivity_ = value; }
    [[nodiscard]] bool isNeedShowSettingsOpenInterstitials() const override { return settingsOpen_; }
    void SetisNeedShowSettingsOpenInterstitials(bool value) override { settingsOpen_ = value; }
    [[nodiscard]] bool isNeedShowSettingsCloseInterstitials() const override { return settingsClose_; }
    void SetisNeedShowSettingsCloseInterstitials(bool value) override { settingsClose_ = value; }
    [[nodiscard]] bool isNeedShowGalleryOpenInterstitials() const override { return galleryOpen_; }
    void SetisNeedShowGalleryOpenInterstitials(bool value) override { galleryOpen_ = value; }
    [[nodiscard]] bool isNeedShowGalleryCloseInterstitials() const override { return galleryClose_; }
    void SetisNeedShowGalleryCloseInterstitials(bool value) override { galleryClose_ = value; }
    [[nodiscard]] bool isNeedShowInGameRestartInterstitial() const override { return inGameRestart_; }
    void SetisNeedShowInGameRestartInterstitial(bool value) override { inGameRestart_ = value; }
    [[nodiscard]] bool isNeedShow9ChestInterstitial() const override { return nineChest_; }
    void SetisNeedShow9ChestInterstitial(bool value) override { nineChest_ = value; }
    [[nodiscard]] bool isNeedShowInterstitialAfterSegment() const override { return afterSegment_; }
    void SetisNeedShowInterstitialAfterSegment(bool value) override { afterSegment_ = value; }

private:
    std::map<AdModule, float> availabilityEventInfo_{
        {AdModule::RewardedVideo, 10.0F}, {AdModule::Interstitial, 15.0F}, {AdModule::Banner, 5.0F}};
    int32_t minLevelForBanner_ = 0;
    int32_t minLevelForInterstitial_ = 0;
    float delayBetweenInterstitials_ = 30.0F;
    bool beforeResult_ = true;
    bool afterResult_ = false;
    bool afterBackground_ = true;
    bool inactivity_ = true;
    float delayBetweenInactivity_ = 60.0F;
    bool settingsOpen_ = false;
    bool settingsClose_ = false;
    bool galleryOpen_ = false;
    bool galleryClose_ = false;
    bool inGameRestart_ = false;
    bool nineChest_ = true;
    bool afterSegment_ = true;
};

}  // namespace Modules::Advertising
