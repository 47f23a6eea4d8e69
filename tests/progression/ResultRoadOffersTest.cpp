#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "gameplay/level/GameplayController.h"
#include "progression/rewards/LotteryBox.h"
#include "progression/rewards/SingleChestBox.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "tests/progression/RewardsTestSupport.h"

namespace {

using namespace RewardsTest;
using Engine::Ref;
using State = RewardedVideoShowingAdsState;
using Result = MetagameRoomContext::GameplaySessionResult;

// The road after a won level: at which level indices the lottery or the single chest is offered, whether
// the chest is free, and that the level completes only once the offered box has finished.
class ResultRoadOffers : public RewardsFixture {
protected:
    Ref<GameplayController> Controller() {
        auto object = Engine::GameObject::Create("Level");
        return object->AddComponent<GameplayController>();
    }

    static UIMessages& Messages() { return Env::Instance()->UI()->Messages(); }

    // The box on top of the stack once the result overlay had time to cover the screen.
    template <class T>
    static Ref<T> Offered() {
        Run(1.0f);
        return Messages().Stack().empty() ? Ref<T>() : Ref<T>::Cast(Messages().Stack().front());
    }

    // The controller of a level at that index, before its result road.
    Ref<GameplayController> At(int index) {
        TheInventory().SetCurrentLevelIndex(index);
        return Controller();
    }

    // Runs the result road of a level at that index.
    Ref<GameplayController> Finish(int index) {
        auto controller = At(index);
        controller->OnLevelComplete(std::make_shared<MetagameRoomContext>(Result::None, nullptr));
        return controller;
    }

    static void SetFrequency(int32_t frequency) {
        auto data = std::make_shared<BalanceData>();
        data->lotteryFrequency = frequency;
        BalanceDataProvider::Create(data);
    }
};

TEST_F(ResultRoadOffers, TheLotteryComesAtMultiplesOfItsFrequencyAndNeverOnTheFirstLevel) {
    struct Case {
        int32_t frequency;
        int index;
        // The frequency's answer; the first level never takes the offer.
        bool available;
        bool offered;
    };
    for (const Case& c : {Case{3, 0, true, false}, Case{3, 1, false, false}, Case{3, 2, false, false},
                          Case{3, 3, true, true}, Case{3, 4, false, false}, Case{3, 6, true, true},
                          Case{3, 9, true, true}, Case{0, 3, false, false}}) {
        SCOPED_TRACE("frequency " + std::to_string(c.frequency) + ", index " + std::to_string(c.index));
        SetFrequency(c.frequency);
        // Keys at 3 keep the chest out of the way, so only the lottery can be offered.
        TheInventory().SetKeys(3);
        auto controller = At(c.index);
        EXPECT_EQ(controller->IsLotteryAvailable(), c.available);
        controller->OnLevelComplete(std::make_shared<MetagameRoomContext>(Result::None, nullptr));
        auto box = Offered<LotteryBox>();
        EXPECT_EQ(static_cast<bool>(box), c.offered);
        EXPECT_EQ(controller->IsCompleted(), !c.offered) << "without an offer the level completes at once";
        if (box) {
            box->ForcedCloseWithoutCallbacks();
            Run(0.1f);
        }
        Engine::Destroy(controller->gameObject());
        Run(0.1f);
    }
}

TEST_F(ResultRoadOffers, TheLotteryNeedsItsPlacementItsSwitchAndAReadyVideo) {
    TheInventory().SetKeys(3);
    EXPECT_TRUE(At(3)->IsLotteryAvailable());
    Ads()->states["Lottery"] = State::None;
    EXPECT_FALSE(At(3)->IsLotteryAvailable());
    Ads()->states.clear();
    Ads()->unavailable.insert("Lottery");
    EXPECT_FALSE(At(3)->IsLotteryAvailable());
    Ads()->unavailable.clear();
    auto data = std::make_shared<BalanceData>();
    data->isLotteryEnabled = false;
    BalanceDataProvider::Create(data);
    EXPECT_FALSE(At(3)->IsLotteryAvailable());
}

TEST_F(ResultRoadOffers, TheLevelCompletesWhenTheLotteryHasFinished) {
    TheInventory().SetKeys(3);
    auto controller = Finish(3);
    auto box = Offered<LotteryBox>();
    ASSERT_TRUE(box);
    EXPECT_FALSE(controller->IsCompleted());
    EXPECT_EQ(TheInventory().CurrentLevelIndex(), 3);
    EXPECT_EQ(box->prizes.size(), 2u) << "the additional prize and one more";
    box->onFinished();
    EXPECT_TRUE(controller->IsCompleted());
    EXPECT_EQ(TheInventory().CurrentLevelIndex(), 4);
}

TEST_F(ResultRoadOffers, TheFirstSingleChestIsFreeEvenWithoutAVideoAndLaterOnesFollowThePlacement) {
    Ads()->unavailable.insert("Chest");
    auto controller = Finish(1);
    auto first = Offered<SingleChestBox>();
    ASSERT_TRUE(first) << "the very first chest needs no video";
    EXPECT_TRUE(first->_freeOpenButton->gameObject().activeSelf());
    EXPECT_FALSE(first->_openForAd->gameObject().activeSelf());
    EXPECT_TRUE(GameplayController::IsFreeSingleChestReceived());
    EXPECT_FALSE(controller->IsCompleted());
    first->Close();
    Run(0.1f);
    EXPECT_TRUE(controller->IsCompleted()) << "closing the chest completes the level";

    // Received once: now the video must be ready, and the chest is free only on a free placement.
    EXPECT_FALSE(At(2)->IsSingleChestAvailable());
    Ads()->unavailable.clear();
    Finish(2);
    auto paid = Offered<SingleChestBox>();
    ASSERT_TRUE(paid);
    EXPECT_FALSE(paid->_freeOpenButton->gameObject().activeSelf());
    EXPECT_TRUE(paid->_openForAd->gameObject().activeSelf());
    paid->ForcedCloseWithoutCallbacks();
    Run(0.1f);
    Ads()->states["Chest"] = State::FreeReward;
    Finish(4);
    auto free = Offered<SingleChestBox>();
    ASSERT_TRUE(free);
    EXPECT_TRUE(free->_freeOpenButton->gameObject().activeSelf());
}

TEST_F(ResultRoadOffers, NoChestWhileThePlayerHoldsThreeKeysOrThePlacementIsOff) {
    TheInventory().SetKeys(3);
    auto controller = At(1);
    EXPECT_FALSE(controller->IsSingleChestAvailable());
    controller->OnLevelComplete(std::make_shared<MetagameRoomContext>(Result::None, nullptr));
    EXPECT_TRUE(controller->IsCompleted());
    TheInventory().SetKeys(2);
    Ads()->states["Chest"] = State::None;
    EXPECT_FALSE(At(1)->IsSingleChestAvailable());
    Ads()->states.clear();
    EXPECT_TRUE(At(1)->IsSingleChestAvailable());
}

}  // namespace
