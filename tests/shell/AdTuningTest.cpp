/*
 * Checks the ad tuning that AdvertisingAbTestData reads from an asset, and the player information
 * that AdvertisingNecessaryInfo passes to the ad module. The tuning tests switch the shared
 * resource root between the fixture folder, the game's assets and a missing folder, and tell by
 * the values which source was used. The reward schedules are then fed to the placements controller
 * to see what each level offers. The last tests change the inventory's level and dispatch a
 * deletion event to follow what reaches the listeners.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/advertising/AdContractData.h"
#include "ads_analytics/advertising/AdsRewardedVideoPlacementsController.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/PrivacyPersonalDataDeletingDetected.h"
#include "shell/advertising/AdsData.h"
#include "shell/advertising/AdsPlacements.h"
#include "shell/advertising/AdvertisingAbTestData.h"
#include "shell/advertising/AdvertisingNecessaryInfo.h"
#include "shell/advertising/AdvertisingRegistration.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "tests/shell/EnvTestSupport.h"

namespace AdTuningTest {

using Modules::Advertising::AdsRewardedVideoPlacementsController;
using Modules::General::Abstraction::AdModule;
using State = Modules::General::Abstraction::RewardedVideoShowingAdsState;

const std::filesystem::path kFixtureRoot = std::filesystem::path(CREAMLINE_TEST_DATA) / "AdTuning";
const std::filesystem::path kGameAssets = std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets";

// The fixture's tuning asset differs from the defaults in every value.
class AdTuning : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAdvertisingTypes();
        Engine::Resources::SetRoot(kFixtureRoot);
    }
    // The resource root is shared by the whole process, so it is put back for the tests that
    // follow, also when a test has moved it elsewhere.
    void TearDown() override { Engine::Resources::SetRoot(kGameAssets); }
};

TEST_F(AdTuning, TheAbTestDataHandsOnTheTuningOfTheAssetAndIgnoresWrites) {
    AdvertisingAbTestData data;
    // The values written here differ from the asset's 5, true and 45, so a setter that took effect
    // would show in the checks below.
    data.SetminLevelForInterstitialShowing(1);
    data.SetisNeedShow9ChestInterstitial(false);
    data.SetdelayBetweenInterstitials(1.0f);

    EXPECT_EQ(data.minLevelForInterstitialShowing(), 5);
    EXPECT_EQ(data.minLevelForBannerShowing(), 7);
    EXPECT_EQ(data.delayBetweenInterstitials(), 45.0f);
    EXPECT_EQ(data.delayBetweenInactivityInterstitials(), 25.5f);
    // Compared by position with the list below: the two false entries are the interstitial before
    // the result (second) and the one after a segment (last).
    const std::vector<bool> switches{
        data.isNeedShowInterstitialAfterResult(),     data.isNeedShowInterstitialBeforeResult(),
        data.isNeedShowInterstitialAfterBackground(), data.isNeedShowInactivityInterstitial(),
        data.isNeedShowSettingsOpenInterstitials(),   data.isNeedShowSettingsCloseInterstitials(),
        data.isNeedShowGalleryOpenInterstitials(),    data.isNeedShowGalleryCloseInterstitials(),
        data.isNeedShowInGameRestartInterstitial(),   data.isNeedShow9ChestInterstitial(),
        data.isNeedShowInterstitialAfterSegment()};
    EXPECT_EQ(switches,
              (std::vector<bool>{true, false, true, true, true, true, true, true, true, true, false}));
    EXPECT_EQ(
        data.advertisingAvailabilityEventInfo(),
        (std::map<AdModule, float>{
            {AdModule::RewardedVideo, 10.0f}, {AdModule::Interstitial, 15.0f}, {AdModule::Banner, 5.0f}}));
}

TEST_F(AdTuning, TheAbTestDataKeepsTheAssetItReadFirst) {
    AdvertisingAbTestData data;
    // By this read at the latest the object holds the fixture's asset, which the change of root
    // below must not affect.
    EXPECT_EQ(data.minLevelForBannerShowing(), 7);

    Engine::Resources::SetRoot(kGameAssets);

    EXPECT_EQ(data.minLevelForBannerShowing(), 7);
    // A new object reads from the current root and gets the game's 3, which shows that the 7 is
    // kept by the object and not shared between objects.
    EXPECT_EQ(AdvertisingAbTestData().minLevelForBannerShowing(), 3);
}

TEST_F(AdTuning, WithoutTheAssetTheTuningIsTheFreshDefaultsAndTheGapIsLoggedOnce) {
    Engine::Resources::SetRoot(kFixtureRoot / "Missing");
    // Capturing starts before the object exists, so the error is counted whether it is logged at
    // construction or at the first read.
    Engine::LogCapture log;
    AdvertisingAbTestData data;

    // The fixture has 5, 25.5 and false for these three settings, so the values expected here
    // cannot come from its asset.
    EXPECT_EQ(data.minLevelForInterstitialShowing(), 3);
    EXPECT_EQ(data.delayBetweenInactivityInterstitials(), 40.0f);
    EXPECT_TRUE(data.isNeedShowInterstitialBeforeResult());
    EXPECT_TRUE(log.Contains("AsdBalance/AdsData", Engine::LogLevel::Error));
    // Three settings were read but only one error is expected, so a failed load is not reported
    // again at each read.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(AdTuning, RewardSchedulesListThePlacementsInOrderAndShareTheirSettings) {
    AdvertisingAbTestData data;
    const auto first = data.GetRewardsSettings();
    const auto second = data.GetRewardsSettings();

    std::vector<std::string> names;
    for (const auto& entry : first) {
        names.push_back(entry->PlacementName());
        EXPECT_EQ(entry->RvSettings()->RewardValue, 50.0f);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{AbTest::AdsPlacements::RESULTCOINS,
                                        AbTest::AdsPlacements::RESULTSTARS, AbTest::AdsPlacements::CHEST,
                                        AbTest::AdsPlacements::BUBBLE, AbTest::AdsPlacements::LOTTERY}));
    ASSERT_EQ(second.size(), first.size());
    // Each call builds new entries, but the entries for one placement refer to the same settings
    // object, so a change made through one list shows in the other. Index 2 is the chest.
    EXPECT_NE(second[2], first[2]);
    EXPECT_EQ(second[2]->RvSettings(), first[2]->RvSettings());
}

// What the ad module offers at a level with these schedules: the main list up to its end, then the loop.
TEST_F(AdTuning, RewardSchedulesGiveTheOffersOfEachLevel) {
    AdvertisingAbTestData data;
    // The controller looks schedules up by placement name, so the list is turned into a map first.
    std::map<std::string, AdsRewardedVideoPlacementsController::Settings> schedules;
    for (const auto& entry : data.GetRewardsSettings()) {
        schedules[entry->PlacementName()] = entry->RvSettings();
    }
    const AdsRewardedVideoPlacementsController controller(schedules);
    struct Case {
        int32_t level;
        State chest;
        State bubble;
        State lottery;
    };
    // Levels 2 and 4 give the three placements the same offer, free and then rewarded. Levels 7
    // and 8 alternate: at 7 the chest offers nothing while bubble and lottery are rewarded, and at
    // 8 it is the other way round.
    for (const Case& c : {Case{2, State::FreeReward, State::FreeReward, State::FreeReward},
                          Case{4, State::Rewarded, State::Rewarded, State::Rewarded},
                          Case{7, State::None, State::Rewarded, State::Rewarded},
                          Case{8, State::Rewarded, State::None, State::None}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(controller.GetPlacementSettings("Chest", c.level)->showAdsState, c.chest);
        EXPECT_EQ(controller.GetPlacementSettings("Bubble", c.level)->showAdsState, c.bubble);
        EXPECT_EQ(controller.GetPlacementSettings("Lottery", c.level)->showAdsState, c.lottery);
        // The two result placements are in the schedules but offer nothing at any of the four
        // levels.
        EXPECT_EQ(controller.GetPlacementSettings("ResultCoins", c.level)->showAdsState, State::None);
        EXPECT_EQ(controller.GetPlacementSettings("ResultStars", c.level)->showAdsState, State::None);
    }
}

class NecessaryInfo : public EnvTest::EnvFixture {
protected:
    void SetUp() override {
        EnvFixture::SetUp();
        RegisterAdvertisingTypes();
    }
};

TEST_F(NecessaryInfo, ThePlayerLevelIsTheLevelIndexPlusOne) {
    const auto info = std::make_shared<Code::Advertising::AdvertisingNecessaryInfo>();
    // Asked before the test calls CreateEnv, the info answers 1, the level that belongs to index
    // 0.
    EXPECT_EQ(info->CurrentPlayerLevel(), 1);

    CreateEnv(false);
    env().Inventory()->SetCurrentLevelIndex(4);

    // The same object now answers 4 + 1 = 5, so the level is read at each call and not fixed at
    // construction.
    EXPECT_EQ(info->CurrentPlayerLevel(), 5);
    EXPECT_FALSE(info->IsPersonalDataDeleted());
}

TEST_F(NecessaryInfo, ListenersPassOnLevelChangesAndTheDeletionMessageUntilTheInfoEnds) {
    CreateEnv(false);
    auto info = std::make_shared<Code::Advertising::AdvertisingNecessaryInfo>();
    // Called before the level changes, as this is what connects the info to the inventory and the
    // event dispatcher.
    info->InitListeners();
    std::vector<int32_t> levels;
    int deletions = 0;
    info->OnPlayerLevelUpdate().Add([&levels](int32_t level) { levels.push_back(level); });
    info->OnPersonalDataDeletingDetect().Add([&deletions] { ++deletions; });

    env().Inventory()->SetCurrentLevelIndex(1);
    // Setting the same index again is no change and must not be announced, so the list below has
    // one entry and not two.
    env().Inventory()->SetCurrentLevelIndex(1);
    Modules::Tessel::Ioc::EventDispatcher::Dispatch(
        std::make_shared<Modules::General::Abstraction::PrivacyPersonalDataDeletingDetected>());

    // The inventory announces the change before it stores the new index, so the level read then is the
    // one being left.
    EXPECT_EQ(levels, std::vector<int32_t>{1});
    EXPECT_EQ(deletions, 1);

    // Releases the test's reference, which ends the info. The level change and the message that
    // follow must then reach neither listener, so both counts stay at 1.
    info.reset();
    env().Inventory()->SetCurrentLevelIndex(2);
    Modules::Tessel::Ioc::EventDispatcher::Dispatch(
        std::make_shared<Modules::General::Abstraction::PrivacyPersonalDataDeletingDetected>());
    EXPECT_EQ(levels.size(), 1u);
    EXPECT_EQ(deletions, 1);
}

}  // namespace AdTuningTest
