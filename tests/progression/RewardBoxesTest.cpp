/*
 * Tests the box that hands over one content item and the box of chests opened with keys or ads.
 * The receive box grants on its button and runs its callback once the overlay has faded in. In the
 * chests box a click spends a key or requests an interstitial, the reward is paid after an
 * animation, and an ask panel offers more keys for a video when they run out. A best prize may sit
 * in one chest, but it moves away from a click until an ad has been watched. The tests script the
 * ad answers and compare inventory, analytics and the box's own state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/scene/Objects.h"
#include "progression/rewards/ChestsBox.h"
#include "progression/rewards/LevelCompleteBox.h"
#include "progression/rewards/LevelRewardKeeper.h"
#include "progression/shop/ContentReceiveBox.h"
#include "shell/content/ContentManager.h"
#include "shell/prizes/ContentDelivery.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/ui/UIOverlay.h"
#include "tests/progression/RewardsTestSupport.h"

namespace {

using namespace RewardsTest;
using Engine::Ref;

class RewardBoxes : public RewardsFixture {
protected:
    static UIMessages& Messages() { return Env::Instance()->UI()->Messages(); }

    static std::shared_ptr<ContentItemInfo> ShapeInfo(const std::string& name) {
        const auto item = Env::Instance()->Content()->GetItem(ContentAsset::AssetType::Shape, name);
        return item != nullptr ? item->Info : nullptr;
    }

    // A shape that the player does not own yet.
    static std::shared_ptr<ContentItemInfo> NewShape() {
        // Ownership is checked on each call, so once a shape is granted the next call returns a
        // different one. The result is null when the player owns them all.
        for (const auto& info : Env::Instance()->Content()->GetAvailableInfos(ContentAsset::AssetType::Shape)) {
            if (!TheInventory().IsItemAvailable(ContentAsset::AssetType::Shape, info->Name())) {
                return info;
            }
        }
        return nullptr;
    }

    static std::vector<std::string> Rewards(const RecordingAnalytics& hub) {
        std::vector<std::string> rewards;
        // The rewards come in the order in which the chests reported them, so front is the first
        // chest and back the latest.
        for (const auto& event : hub.Named("open_lootbox")) {
            rewards.push_back(*event.data.at("reward").AsText());
        }
        return rewards;
    }
};

TEST_F(RewardBoxes, TheReceiveBoxGrantsOnGetAndRunsOnGetAfterTheFadeJustBeforeItCloses) {
    const auto info = NewShape();
    ASSERT_NE(info, nullptr);
    std::vector<std::string> order;
    // The callback notes whether the shape is owned at the moment it runs, which proves that the
    // grant came first.
    auto box = Ref<ContentReceiveBox>::Cast(Messages().ShowContentReceive(info, [&] {
        order.push_back(std::string("onGet owned=") +
                        (TheInventory().IsItemAvailable(ContentAsset::AssetType::Shape, info->Name()) ? "1" : "0"));
    }));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->Visible());
    EXPECT_TRUE(Played("ConfettiDrop"));
    box->_get->Press();
    EXPECT_TRUE(TheInventory().IsItemAvailable(ContentAsset::AssetType::Shape, info->Name()));
    EXPECT_TRUE(order.empty()) << "onGet waits for the overlay";
    Run(1.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"onGet owned=1"}));
    EXPECT_FALSE(box);
    EXPECT_TRUE(Messages().Stack().empty());

    // With no onGet the box still closes after the fade.
    auto plain = Ref<ContentReceiveBox>::Cast(Messages().ShowContentReceive(NewShape(), {}));
    ASSERT_TRUE(plain);
    plain->_get->Press();
    Run(1.5f);
    EXPECT_FALSE(plain);
}

class Chests : public RewardBoxes {
protected:
    // The box from the shipped template, holding only the first `held` chests when given.
    Ref<ChestsBox> Open(Engine::Ref<ContentAsset> prize, int held = 9) {
        context = std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::Completed,
                                                        nullptr);
        Ref<ChestsBox> box = Messages().CreateMessageBox<ChestsBox>();
        EXPECT_TRUE(box);
        // The surplus chests are hidden and dropped before Init, so the box sets itself up with
        // the remaining ones only. held must not exceed the number of chests in the template, as
        // resize would then add empty references.
        for (size_t i = static_cast<size_t>(held); i < box->_chests.size(); ++i) {
            box->_chests[i]->gameObject().SetActive(false);
        }
        box->_chests.resize(static_cast<size_t>(held));
        box->Init(std::move(prize), context);
        // The box is created here by hand, so the close delegate and its place on the stack have
        // to be set up here too.
        box->AddOnCloseDelegate([this] { ++closed; });
        Messages().AddMessageBoxToStack(box);
        Run(1.0f);
        return box;
    }

    static Engine::Ref<ContentAsset> Prize() {
        return Env::Instance()->Content()->LoadContentAsset<ContentAsset>(ContentAsset::AssetType::Shape,
                                                                          NewShape()->Name());
    }

    static void Click(const Ref<ChestsBox>& box, int index) { box->_chests[static_cast<size_t>(index)]->Button->Press(); }

    std::shared_ptr<MetagameRoomContext> context;
    int closed = 0;
};

TEST_F(Chests, WithoutAPrizeEveryChestPaysTenToFortyFiveCoinsByFivesAndTheBoxClosesAfterTheLast) {
    TheInventory().AddKeys(3, {}, {});
    auto box = Open({});
    // An index of -1 means that no chest holds a best prize.
    EXPECT_EQ(box->_bestPrizeIndex, -1);
    EXPECT_FALSE(box->_bestPrizePanel->activeSelf());
    EXPECT_TRUE(box->_cakesPanel->gameObject().activeSelf());

    Ads()->rewardedAnswer = AdActionResultType::Success;
    int opened = 0;
    for (int round = 0; round < 3; ++round) {
        // Three keys open three chests, so the rounds click chests 0 to 2, 3 to 5 and 6 to 8.
        for (int k = 0; k < 3; ++k) {
            Click(box, opened++);
        }
        EXPECT_EQ(TheInventory().Keys(), 0);
        // The payouts have to finish before the box asks for more keys.
        Run(3.0f);
        if (opened < 9) {
            EXPECT_TRUE(box->_askPanel->activeSelf());
            EXPECT_FALSE(box->_noThanks->gameObject().activeSelf()) << "no thanks waits 1 s";
            // Called directly in place of a tap. The scripted success refills three keys, and two
            // refills are enough for nine chests, so the last round skips this.
            box->_openForAd->onSuccess();
            EXPECT_EQ(TheInventory().Keys(), 3);
            EXPECT_FALSE(box->_askPanel->activeSelf());
            Run(1.0f);
        }
    }
    const std::vector<std::string> rewards = Rewards(*analytics);
    ASSERT_EQ(rewards.size(), 9u);
    int paid = 0;
    for (const std::string& reward : rewards) {
        // Stops the test on any other reward, because stoi would throw on text that is no number.
        // For "soft_25", substr(5) leaves "25".
        ASSERT_EQ(reward.rfind("soft_", 0), 0u) << reward;
        const int coins = std::stoi(reward.substr(5));
        EXPECT_TRUE(coins >= 10 && coins <= 45 && coins % 5 == 0) << coins;
        paid += coins;
    }
    std::vector<int> counts;
    for (const auto& event : analytics->Named("open_lootbox")) {
        counts.push_back(static_cast<int>(*event.data.at("lootbox_count").IntegerValue()));
        EXPECT_EQ(*event.data.at("lootbox_id").AsText(), "keys");
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The balance must match the sum of the reported rewards, which ties the analytics to the
    // coins really paid.
    EXPECT_EQ(TheInventory().Bucks(), paid);
    EXPECT_THAT(Ads()->Placements(), ::testing::Each(std::string("multiple_chests")));
    Run(2.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(box);
}

TEST_F(Chests, TheBestPrizeEscapesThePickedChestUntilAnAdWasWatched) {
    TheInventory().AddKeys(3, {}, {});
    auto box = Open(Prize());
    const int first = box->_bestPrizeIndex;
    ASSERT_GE(first, 0);
    Click(box, first);
    // The clicked chest held the prize, yet without an ad the prize moves to another chest and
    // this one pays coins.
    EXPECT_NE(box->_bestPrizeIndex, first);
    Run(2.5f);
    EXPECT_EQ(Rewards(*analytics).front().rfind("soft_", 0), 0u);

    // An interstitial opens a key-less chest and counts as an advertisement: the prize stays.
    TheInventory().SetKeys(0);
    // Two keys were left after the first click; with none, the next click has to go through an
    // interstitial.
    Ads()->interstitialAnswer = AdActionResultType::Success;
    const int second = box->_bestPrizeIndex;
    Click(box, second);
    EXPECT_TRUE(box->advertisementViewed);
    EXPECT_EQ(box->_bestPrizeIndex, second);
    EXPECT_EQ(Ads()->Placements().back(), "9ChestInterstitial");
    Run(2.0f);
    EXPECT_TRUE(box->_rewardPanel->activeSelf());
    EXPECT_EQ(Rewards(*analytics).back(), Env::ToAnalyticsId(box->_bestPrize->Name));
    EXPECT_TRUE(TheInventory().IsItemAvailable(ContentAsset::AssetType::Shape, box->_bestPrize->Name));
    // The context receives the item as well, so that whoever holds it can see what was won.
    ASSERT_NE(context->LastItemReceived(), nullptr);
    EXPECT_EQ(context->LastItemReceived()->Name(), box->_bestPrize->Name);
}

TEST_F(Chests, TheBestPrizeStaysInPlaceWhenNoOtherChestIsClosed) {
    TheInventory().AddKeys(3, {}, {});
    // With a single chest there is nowhere for the prize to move, so it is won even though no ad
    // was watched.
    auto box = Open(Prize(), 1);
    EXPECT_EQ(box->_bestPrizeIndex, 0);
    Click(box, 0);
    EXPECT_EQ(box->_bestPrizeIndex, 0);
    // Read without running any time: the reward is reported on the click, before the payout
    // animation.
    EXPECT_EQ(Rewards(*analytics).back(), Env::ToAnalyticsId(box->_bestPrize->Name));
}

TEST_F(Chests, AutoCloseCountsTheChestsTheBoxHolds) {
    TheInventory().AddKeys(3, {}, {});
    // Two chests and three keys leave one key over, so the closing must depend on the open chests
    // and not on spent keys.
    auto box = Open({}, 2);
    Click(box, 0);
    Click(box, 1);
    Run(3.0f);
    EXPECT_FALSE(box->_askPanel->activeSelf()) << "every chest is open: nothing to ask for";
    Run(1.0f);
    EXPECT_FALSE(box);
    EXPECT_EQ(closed, 1);
}

TEST_F(Chests, APayoutAfterTheBoxIsGoneDoesNothing) {
    TheInventory().AddKeys(3, {}, {});
    auto box = Open({});
    Click(box, 0);
    Run(0.5f);
    // Two keys are left, so the box would not ask yet. The panel and its button are switched on by
    // hand to close the box while the first payout is still under way.
    box->_askPanel->SetActive(true);
    box->_noThanks->gameObject().SetActive(true);
    box->_noThanks->Press();
    EXPECT_EQ(closed, 1) << "declining closes at once";
    // Long enough for the pending payout to come due; it must find the box gone and pay nothing.
    Run(3.0f);
    EXPECT_EQ(TheInventory().Bucks(), 0);
}

TEST_F(Chests, AFailedVideoGrantsNothingAndAKeylessClickDuringAnInterstitialIsIgnored) {
    auto box = Open({});
    // The player has no keys, so the box asks for a video as soon as it opens.
    EXPECT_TRUE(box->_askPanel->activeSelf());
    Run(1.5f);
    EXPECT_TRUE(box->_noThanks->gameObject().activeSelf());

    Ads()->rewardedAnswer = AdActionResultType::NotAvailable;
    box->_openForAd->onSuccess();
    EXPECT_EQ(TheInventory().Keys(), 0);
    EXPECT_TRUE(box->_askPanel->activeSelf());

    // Keeps the interstitial unanswered, so the second click arrives while the first request is
    // still open.
    Ads()->hold = true;
    Click(box, 4);
    Click(box, 5);
    EXPECT_EQ(Ads()->requests.size(), 2u) << "the video, then one interstitial";
    Ads()->held.front()(AdActionResultType::Error);
    // A failed interstitial leaves the chest closed and its button usable, so the player can try
    // it again.
    EXPECT_EQ(box->_openedChests, 0);
    EXPECT_TRUE(box->_chests[4]->Button->interactable());
}

}  // namespace
