/*
 * Checks when the shop shows the bubble that offers the next shape for a video, and what a watched
 * video does. The fixture replaces real time, the ads and the network with values the tests set,
 * enters the shop, and then moves time on and runs frames by hand. Each scenario sets its
 * conditions, lets the delay pass and reads whether the bubble is showing. The level index and a
 * stored preference together decide whether a bubble that was already used may come back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MetagameTestSupport.h"
#include "RewardsTestSupport.h"
#include "ads_analytics/advertising/AdContractData.h"
#include "engine/runtime/Time.h"
#include "framework/reachability/ReachabilityHandler.h"
#include "framework/scheduler/Scheduler.h"
#include "framework/services/Services.h"
#include "progression/metagame/MetagamePersBubble.h"
#include "progression/metagame/MetagameRoomUI.h"
#include "progression/metagame/ScenePivot.h"

namespace {

using namespace MetagameTest;
using Modules::General::NetworkStatus;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;

class PersBubble : public MetagameFixture {
protected:
    void SetUp() override {
        MetagameFixture::SetUp();
        ads = RewardsTest::Ads();
        RewardsTest::RegisterAds();
        ads->Reset();
        // The source reads the member on each call, so changing realtime is enough to move the
        // engine's real time. It holds this fixture's address, so it must be removed before the
        // fixture dies.
        Engine::Time::SetRealtimeSource([this] { return realtime; });
        Modules::General::Scheduler::ResetInstance();
        Modules::General::ReachabilityHandler::ResetInstance();
        // Every test starts online, since the bubble needs a network; tests that want to be
        // offline change this themselves.
        Modules::General::ReachabilityHandler::Instance()->SetNetworkStatus(NetworkStatus::ReachableViaWiFi);
    }
    void TearDown() override {
        Engine::Time::SetRealtimeSource({});
        MetagameFixture::TearDown();
        Modules::General::Scheduler::ResetInstance();
        Modules::General::ReachabilityHandler::ResetInstance();
    }

    // Can be called again within a test to enter the shop anew. Both members are then replaced, so
    // controller and bubble refer to the latest visit.
    Engine::Ref<MetagamePersBubble> EnterShop() {
        controller = Enter(MakeContext(Result::None));
        bubble = Engine::FindObjectOfType<MetagamePersBubble>();
        EXPECT_TRUE(bubble);
        return bubble;
    }
    bool Showing() const { return bubble->persBubble->IsShowing(); }
    // Real time moves on past the bubble's delay.
    void Wait(double seconds) {
        // Time moves before the frame runs, so that frame already sees the new time. A wait is one
        // frame, however many seconds it spans.
        realtime += seconds;
        Frame();
    }

    std::shared_ptr<RewardsTest::ScriptedAdManager> ads;
    double realtime = 100.0;
    Engine::Ref<MetagameController> controller;
    Engine::Ref<MetagamePersBubble> bubble;
};

TEST_F(PersBubble, OffersTheNextShapeOverTheClientTwoSecondsAfterTheShopOpens) {
    ASSERT_TRUE(EnterShop());
    // The two waits bracket the two seconds: the bubble is hidden at 1.9 s and showing at 2.1 s
    // after the shop opened.
    Wait(1.9);
    EXPECT_FALSE(Showing());
    Wait(0.2);
    ASSERT_TRUE(Showing());
    const std::string next = TheInventory().GetNext(ContentAsset::AssetType::Shape)->Info->name;
    EXPECT_EQ(bubble->persBubble->videoRewardName, next);
    EXPECT_EQ(bubble->persBubble->image->sprite(),
              TheEnv().Content()->LoadContentItemIconRef(ContentAsset::AssetType::Shape, next)->Icon);
    // Placed over the client's marker, relative to the screen's centre.
    const auto marker = ScenePivot::Find(*controller->Pivots(), ScenePivot::Subject::MetaPersBubble);
    const Engine::Vector3 view = controller->Camera()->WorldToViewportPoint(marker->transform().position());
    const auto menu = Engine::FindObjectOfType<MetagameRoomUI>();
    // A viewport runs from 0 to 1 with its centre at 0.5, so taking 0.5 off makes the position
    // relative to the centre: a marker at (0.5, 0.7) becomes (0, 0.2).
    const Engine::Vector3 screen = menu->UICamera->ViewportToScreenPoint({view.x - 0.5f, view.y - 0.5f, view.z});
    EXPECT_FLOAT_EQ(bubble->persBubble->transform().localPosition().x, screen.x);
    EXPECT_FLOAT_EQ(bubble->persBubble->transform().localPosition().y, screen.y);
}

// One condition broken at a time keeps the bubble away.
struct GateCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture and get what they change as
    // arguments.
    void (*breakIt)(RewardsTest::ScriptedAdManager& ads, Inventory& inventory);
};

class BubbleGate : public PersBubble, public ::testing::WithParamInterface<GateCase> {};

TEST_P(BubbleGate, KeepsTheBubbleHidden) {
    // Runs after SetUp has made all the conditions good and before the shop is entered, so the
    // shop never sees the condition met.
    GetParam().breakIt(*ads, TheInventory());
    ASSERT_TRUE(EnterShop());
    // Two waits give the bubble a second frame, well past its delay, in which it could wrongly
    // appear.
    Wait(3.0);
    Wait(3.0);
    EXPECT_FALSE(Showing()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, BubbleGate,
    ::testing::Values(
        GateCase{"no video", [](RewardsTest::ScriptedAdManager& ads, Inventory&) { ads.available = false; }},
        GateCase{"offline",
                 [](RewardsTest::ScriptedAdManager&, Inventory&) {
                     Modules::General::ReachabilityHandler::Instance()->SetNetworkStatus(NetworkStatus::NotReachable);
                 }},
        GateCase{"no rewarded offer",
                 [](RewardsTest::ScriptedAdManager& ads, Inventory&) { ads.states["Bubble"] = RewardedVideoShowingAdsState::FreeReward; }},
        GateCase{"watched at this level",
                 [](RewardsTest::ScriptedAdManager&, Inventory& inventory) {
                     inventory.SetCurrentLevelIndex(7);
                     // The stored index equals the current one, which means that the video was
                     // already watched at this level.
                     Engine::PlayerPrefs::SetInt(MetagamePersBubble::PREFS_KEY, 7);
                 }},
        GateCase{"no shape left",
                 [](RewardsTest::ScriptedAdManager&, Inventory& inventory) {
                     inventory.UnlockAll(ContentAsset::AssetType::Shape);
                 }}));

TEST_F(PersBubble, WithoutItsMarkerTheBubbleStaysHidden) {
    ASSERT_TRUE(EnterShop());
    // The marker goes before the delay has passed, so the bubble has not been shown yet.
    ScenePivot::Find(*controller->Pivots(), ScenePivot::Subject::MetaPersBubble)->gameObject().SetActive(false);
    Wait(3.0);
    EXPECT_FALSE(Showing());
}

TEST_F(PersBubble, AShownBubbleGoesInTheFirstFrameItsVideoIsUnavailable) {
    ASSERT_TRUE(EnterShop());
    Wait(3.0);
    ASSERT_TRUE(Showing());
    Modules::General::ReachabilityHandler::Instance()->SetNetworkStatus(NetworkStatus::NotReachable);
    Frame();
    EXPECT_FALSE(Showing());
    Modules::General::ReachabilityHandler::Instance()->SetNetworkStatus(NetworkStatus::ReachableViaWiFi);
    // Frame leaves real time as it is, so the bubble returns without its delay being served again.
    Frame();
    ASSERT_TRUE(Showing());
    ads->available = false;
    Frame();
    EXPECT_FALSE(Showing());
}

TEST_F(PersBubble, AWatchedVideoGrantsTheShapeOnceAndTheBubbleWaitsForTheNextLevelIndex) {
    TheInventory().SetCurrentLevelIndex(7);
    ASSERT_TRUE(EnterShop());
    std::vector<std::string> offered;
    bubble->OnNewShape.Add([&offered](std::shared_ptr<ContentItemInfo> item) { offered.push_back(item->name); });
    Wait(3.0);
    ASSERT_TRUE(Showing());
    const std::string next = TheInventory().GetNext(ContentAsset::AssetType::Shape)->Info->name;
    bubble->persBubble->button->Press();
    // No frame runs between the press and these checks, so the grant and the stored index must be
    // in place when Press returns.
    EXPECT_EQ(ads->Placements(), std::vector<std::string>{"meta_pers_bubble"});
    EXPECT_EQ(offered, std::vector<std::string>{next});
    EXPECT_TRUE(TheInventory().IsItemAvailable(ContentAsset::AssetType::Shape, next));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MetagamePersBubble::PREFS_KEY), 7);
    Wait(3.0);
    EXPECT_FALSE(Showing());

    // Back in the shop at the same index, the bubble stays away; at the next index it comes again.
    ASSERT_TRUE(EnterShop());
    Wait(3.0);
    EXPECT_FALSE(Showing());
    // The preference still holds 7, which no longer matches the current index 8.
    TheInventory().SetCurrentLevelIndex(8);
    ASSERT_TRUE(EnterShop());
    Wait(3.0);
    EXPECT_TRUE(Showing());
}

}  // namespace
