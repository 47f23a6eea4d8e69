/*
 * Answers the ad module's questions about tuning and rewarded schedules. The schedules are built
 * once in the constructor and handed out by shared pointer, while the interstitial and banner
 * values are read through Tuning, which loads the asset at the first read and then keeps it. The
 * getters are thin reads of that one object, so they agree with each other even if
 * AdsData::ResetInstance drops the separate copy that AdsData::Instance holds.
 */
#include "shell/advertising/AdvertisingAbTestData.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "shell/advertising/AdsPlacements.h"

namespace {

using Modules::General::Abstraction::AbTestRvSettings;
using Modules::General::Abstraction::AdModule;
using State = Modules::General::Abstraction::RewardedVideoShowingAdsState;

// One reward value shared by all five schedules, including those whose states are all None.
constexpr float RewardValue = 50.0f;

// Makes a new settings object on each call, so two placements with equal lists still have separate
// schedules and changing one leaves the other alone. The lists are taken by value and moved in.
std::shared_ptr<AbTestRvSettings> Schedule(std::vector<State> main, std::vector<State> loop) {
    auto settings = std::make_shared<AbTestRvSettings>();
    settings->RewardedMain = std::move(main);
    settings->RewardedLoop = std::move(loop);
    settings->RewardValue = RewardValue;
    return settings;
}

}  // namespace

// Each schedule has a main list and a loop list. Bubble, for example, has four main states with
// FreeReward second and Rewarded fourth, and a loop of three with Rewarded last. The ResultCoins
// and ResultStars lists are filled with None rather than left empty, so they have entries but
// offer no reward.
AdvertisingAbTestData::AdvertisingAbTestData()
    : BubbleRewardSettings(Schedule({State::None, State::FreeReward, State::None, State::Rewarded},
                                    {State::None, State::None, State::Rewarded})),
      ChestRewardSettings(Schedule({State::None, State::FreeReward, State::None, State::Rewarded},
                                   {State::None, State::None, State::None, State::Rewarded})),
      LotteryRewardSettings(Schedule({State::None, State::FreeReward, State::None, State::Rewarded},
                                     {State::Rewarded, State::None})),
      ResultCoinsRewardSettings(
          Schedule({State::None, State::None, State::None, State::None}, {State::None, State::None})),
      ResultStarsRewardSettings(
          Schedule({State::None, State::None, State::None, State::None}, {State::None, State::None})),
      advertisingAvailabilityEventInfo_{
          {AdModule::RewardedVideo, 10.0f}, {AdModule::Interstitial, 15.0f}, {AdModule::Banner, 5.0f}} {}

const AdsData& AdvertisingAbTestData::Tuning() const {
    // The pointer is mutable because the const getters load through here. Once it is set, by
    // either path below, the asset is not looked up again by this object.
    if (adsData == nullptr) {
        adsData = Engine::Resources::Load<AdsData>(AdsData::ResourcePath);
        if (adsData == nullptr) {
            Engine::Log::Error(std::string("The ad tuning asset \"") + AdsData::ResourcePath +
                               "\" is missing; the ad module runs on the default tuning");
            // The default instance is stored like a loaded asset, so the returned reference is
            // valid and the error is not logged on the next read. An asset that becomes available
            // later is therefore not picked up, unlike in AdsData::Instance, which asks again.
            adsData = Engine::ScriptableObject::CreateInstance<AdsData>();
        }
    }
    return *adsData;
}

int32_t AdvertisingAbTestData::minLevelForBannerShowing() const {
    return Tuning().minLevelForBannerShowing;
}

int32_t AdvertisingAbTestData::minLevelForInterstitialShowing() const {
    return Tuning().minLevelForInterstitialShowing;
}

float AdvertisingAbTestData::delayBetweenInterstitials() const {
    // The asset stores whole seconds and the contract wants a float, so the default 30 is returned
    // as 30.0f.
    return static_cast<float>(Tuning().delayBetweenInterstitials);
}

bool AdvertisingAbTestData::isNeedShowInterstitialBeforeResult() const {
    return Tuning().isNeedShowInterstitialBeforeResult;
}

bool AdvertisingAbTestData::isNeedShowInterstitialAfterResult() const {
    return Tuning().isNeedShowInterstitialAfterResult;
}

bool AdvertisingAbTestData::isNeedShowInterstitialAfterBackground() const {
    return Tuning().isNeedShowInterstitialAfterBackground;
}

bool AdvertisingAbTestData::isNeedShowInactivityInterstitial() const {
    return Tuning().isNeedShowInactivityInterstitial;
}

float AdvertisingAbTestData::delayBetweenInactivityInterstitials() const {
    return Tuning().delayBetweenInactivityInterstitials;
}

bool AdvertisingAbTestData::isNeedShowSettingsOpenInterstitials() const {
    return Tuning().isNeedShowSettingsOpenInterstitials;
}

bool AdvertisingAbTestData::isNeedShowSettingsCloseInterstitials() const {
    return Tuning().isNeedShowSettingsCloseInterstitials;
}

bool AdvertisingAbTestData::isNeedShowGalleryOpenInterstitials() const {
    return Tuning().isNeedShowGalleryOpenInterstitials;
}

bool AdvertisingAbTestData::isNeedShowGalleryCloseInterstitials() const {
    return Tuning().isNeedShowGalleryCloseInterstitials;
}

bool AdvertisingAbTestData::isNeedShowInGameRestartInterstitial() const {
    return Tuning().isNeedShowInGameRestartInterstitial;
}

bool AdvertisingAbTestData::isNeedShow9ChestInterstitial() const {
    return Tuning().isNeedShow9ChestInterstitial;
}

bool AdvertisingAbTestData::isNeedShowInterstitialAfterSegment() const {
    return Tuning().isNeedShowInterstitialAfterSegment;
}

std::vector<std::shared_ptr<AdvertisingAbTestData::RvPlacementAbTestData>>
AdvertisingAbTestData::GetRewardsSettings() {
    using AbTest::AdsPlacements;
    // The entries are new wrappers around the schedule members. A caller may reorder or drop
    // entries of its list freely, but a change made inside a schedule is seen by later calls too.
    return {std::make_shared<RvPlacementAbTestData>(AdsPlacements::RESULTCOINS, ResultCoinsRewardSettings),
            std::make_shared<RvPlacementAbTestData>(AdsPlacements::RESULTSTARS, ResultStarsRewardSettings),
            std::make_shared<RvPlacementAbTestData>(AdsPlacements::CHEST, ChestRewardSettings),
            std::make_shared<RvPlacementAbTestData>(AdsPlacements::BUBBLE, BubbleRewardSettings),
            std::make_shared<RvPlacementAbTestData>(AdsPlacements::LOTTERY, LotteryRewardSettings)};
}
