/*
 * Drives the single chest box through its paths: the bubble of the first box, a free opening, a
 * refused paid chest, a hidden ask panel and each answer of a rewarded video. Most tests open the
 * box through the message system with an unowned skin as the prize, press its buttons, and run
 * game time past the animations before looking again. Outcomes are read from the visible panels,
 * the inventory, the room context, the analytics and audio journals, and a counter raised by the
 * box's close callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "progression/rewards/SingleChestBox.h"
#include "shell/content/ContentManager.h"
#include "shell/ui/InfoBox.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "tests/progression/RewardsTestSupport.h"

namespace {

using namespace RewardsTest;
using Engine::Ref;
using Type = ContentAsset::AssetType;

class SingleChest : public RewardsFixture {
protected:
    static UIMessages& Messages() { return Env::Instance()->UI()->Messages(); }

    // Takes the first cream skin of the catalogue that the player lacks, or an empty handle if all
    // are owned. Once a prize is granted, the next call skips it and returns a different skin.
    static Ref<ContentAsset> NewSkin() {
        for (const auto& info : Env::Instance()->Content()->GetAvailableInfos(Type::CreamSkin)) {
            if (!TheInventory().IsItemAvailable(Type::CreamSkin, info->Name())) {
                return Env::Instance()->Content()->LoadContentAsset<ContentAsset>(Type::CreamSkin, info->Name());
            }
        }
        return {};
    }

    // Makes a new context for each box, so LastItemReceived can only tell of that box. The
    // callback captures the fixture and counts closings in `closed`.
    Ref<SingleChestBox> Open(const Ref<ContentAsset>& prize, bool isFree) {
        context = std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::Completed,
                                                        nullptr);
        auto box = Ref<SingleChestBox>::Cast(Messages().ShowSingleChest(prize, context, isFree, [this] { ++closed; }));
        EXPECT_TRUE(box);
        return box;
    }

    // An empty handle counts as not shown, and so does a component under an inactive parent.
    template <class T>
    static bool Shown(const Ref<T>& component) {
        return component && component->gameObject().activeInHierarchy();
    }
    static bool Shown(const Ref<Engine::GameObject>& object) { return object && object->activeInHierarchy(); }

    std::shared_ptr<MetagameRoomContext> context;
    int closed = 0;
};

TEST_F(SingleChest, OnlyTheFirstBoxEverShowsTheBubbleAndLeavesTheFlagFreeOrNot) {
    const auto prize = NewSkin();
    ASSERT_TRUE(prize);
    // The first box can prove the bubble only if no earlier one has stored the key.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(SingleChestBox::kBubbleKey));
    auto first = Open(prize, false);
    EXPECT_TRUE(Shown(first->bubblePlate));
    EXPECT_EQ(first->bubbleIcon->sprite(), prize->Icon);
    // The flag is already stored while the box is open; it does not wait for the close.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SingleChestBox::kBubbleKey, 0), 1);
    first->ForcedCloseWithoutCallbacks();
    Frame();
    for (const bool isFree : {true, false}) {
        auto later = Open(prize, isFree);
        EXPECT_FALSE(Shown(later->bubblePlate)) << isFree;
        later->ForcedCloseWithoutCallbacks();
        Frame();
    }
}

// Follows one free chest from opening to closing, so the waits below add up along a single
// timeline.
TEST_F(SingleChest, AFreeChestOpensWithItsButtonGrantsThePrizeAndReportsTheLootbox) {
    const auto prize = NewSkin();
    auto box = Open(prize, true);
    EXPECT_TRUE(Shown(box->_freeOpenButton));
    EXPECT_FALSE(Shown(box->_openForAd));
    ASSERT_EQ(analytics->Named("open_window").size(), 1u);
    // Two seconds is well past the moment when a paid chest shows its no-thanks button.
    Run(2.0f);
    EXPECT_FALSE(Shown(box->_noThanks)) << "a free chest never offers no-thanks";

    box->_freeOpenButton->Press();
    EXPECT_FALSE(Shown(box->_askPanel));
    EXPECT_TRUE(Played("ChestOpen"));
    EXPECT_FALSE(Shown(box->_rewardPanel)) << "the reveal waits a second";
    // Just over the one-second delay; a shorter run would look before the reveal.
    Run(1.1f);
    EXPECT_TRUE(Shown(box->_rewardPanel));
    EXPECT_TRUE(TheInventory().IsItemAvailable(Type::CreamSkin, prize->Name));
    ASSERT_NE(context->LastItemReceived(), nullptr);
    EXPECT_EQ(context->LastItemReceived()->Name(), prize->Name);
    const auto lootboxes = analytics->Named("open_lootbox");
    ASSERT_EQ(lootboxes.size(), 1u);
    EXPECT_EQ(*lootboxes[0].data.at("lootbox_id").AsText(), "single");
    EXPECT_EQ(*lootboxes[0].data.at("lootbox_count").IntegerValue(), 1);
    EXPECT_EQ(*lootboxes[0].data.at("reward").AsText(), Env::ToAnalyticsId(prize->Name));
    Run(1.0f);
    // The tolerance leaves room for the idle motion, which keeps the scale moving around 1.
    EXPECT_NEAR(box->_icon->transform().localScale().x, 1.0f, 0.06f) << "the icon has grown in and idles";

    box->_get->Press();
    EXPECT_EQ(closed, 0) << "the box closes behind the overlay";
    Run(1.5f);
    EXPECT_EQ(closed, 1);
    // The handle turns false once the box is destroyed, so this checks for more than hiding.
    EXPECT_FALSE(box);
}

TEST_F(SingleChest, APaidChestOffersTheVideoAndNoThanksFadesInAfterASecond) {
    auto box = Open(NewSkin(), false);
    EXPECT_TRUE(Shown(box->_openForAd));
    EXPECT_FALSE(Shown(box->_freeOpenButton));
    EXPECT_FALSE(Shown(box->_noThanks));
    Run(1.2f);
    EXPECT_TRUE(Shown(box->_noThanks));
    // At 1.2 seconds the button is visible but may still be fading; by 1.7 seconds its group must
    // be fully opaque.
    Run(0.5f);
    EXPECT_FLOAT_EQ(box->_noThanksGroup->alpha(), 1.0f);
    box->_noThanks->Press();
    Run(1.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(box);
    // Refusing the chest must not be reported as opening one.
    EXPECT_TRUE(analytics->Named("open_lootbox").empty());
}

TEST_F(SingleChest, APaidChestWhoseAskPanelStartsHiddenShowsNoNoThanks) {
    auto made = Messages().CreateMessageBox<SingleChestBox>();
    ASSERT_TRUE(made);
    // The panel has to be hidden before Init, so the box is created and stacked by hand here
    // instead of through Open.
    made->_askPanel->SetActive(false);
    made->Init(NewSkin(), nullptr, false);
    Messages().AddMessageBoxToStack(made);
    Run(2.0f);
    EXPECT_FALSE(Shown(made->_noThanks));
}

TEST_F(SingleChest, AVideoThatDoesNotSucceedClosesTheBoxWithoutThePrize) {
    // Success runs along with the two failures as the contrast: the same steps must grant the
    // prize there and only there.
    for (const AdActionResultType result :
         {AdActionResultType::Success, AdActionResultType::NotAvailable, AdActionResultType::NoInternet}) {
        closed = 0;
        const auto prize = NewSkin();
        // Has to be set before the click, which is what asks for the video.
        Ads()->rewardedAnswer = result;
        auto box = Open(prize, false);
        box->VideoButton_OnClick();
        // Without internet an info box lands at the front of the stack, and it is closed here
        // before the chest is expected to finish.
        if (result == AdActionResultType::NoInternet) {
            auto info = Ref<InfoBox>::Cast(Messages().Stack().front());
            ASSERT_TRUE(info);
            info->Close();
        }
        // Long enough for either ending: the one-second wait and reveal after a success, or the
        // close after a failure.
        Run(2.5f);
        const bool granted = TheInventory().IsItemAvailable(Type::CreamSkin, prize->Name);
        EXPECT_EQ(granted, result == AdActionResultType::Success) << static_cast<int>(result);
        if (result == AdActionResultType::Success) {
            EXPECT_TRUE(Shown(box->_rewardPanel));
            box->_get->Press();
            Run(1.5f);
        } else {
            EXPECT_FALSE(Played("ChestOpen"));
        }
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(box);
        // Drops the opening sound of the success pass, which would otherwise make the ChestOpen
        // check fail in the later passes.
        Engine::AudioJournal::Clear();
    }
    // One request per pass, so failed videos are asked for under the same placement too.
    EXPECT_EQ(Ads()->Placements(), std::vector<std::string>(3, "single_chest"));
}

}  // namespace
