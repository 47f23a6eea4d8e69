/*
 * Enters the sweet shop's menu through a full room switch and checks which boxes it puts on the
 * message stack, and when. Coins, item state, dates and balance flags are set before the entry,
 * because the opening boxes and badges are decided from them. A test then presses buttons or plays
 * frames and looks for a box by its type. Two times are in play: playing frames runs delays and
 * animations, while the wall clock behind the hour-long waits moves only when a test assigns it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MetagameTestSupport.h"
#include "engine/core/TimeSpan.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "progression/metagame/MetagamePiggyBubble.h"
#include "progression/metagame/MetagameRoomUI.h"
#include "progression/metagame/RateUs.h"
#include "progression/rewards/CoinsPiggyBox.h"
#include "progression/rewards/CoinsPiggyRewardBox.h"
#include "progression/shop/ShopBox.h"
#include "progression/shop/ShopTabsHandler.h"
#include "shell/env/UserActivityChecker.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/ui/UIOverlay.h"

namespace {

using namespace MetagameTest;
using Modules::General::ZqApplicationStateRegister;
using Type = ContentAsset::AssetType;

// The boxes the sweet shop's menu opens: the rate prompt, the shop, the piggy bank and its periodic top-up.
class MenuBoxes : public MetagameFixture {
protected:
    // Returns the menu found in the scene after the switch. A missing menu is reported with
    // EXPECT, since ASSERT cannot be used in a function that returns a value, so callers check the
    // result before they dereference it.
    Engine::Ref<MetagameRoomUI> EnterMenu(Result result = Result::None, std::shared_ptr<ContentItemInfo> item = nullptr) {
        Enter(MakeContext(result, std::move(item)));
        const auto menu = Engine::FindObjectOfType<MetagameRoomUI>();
        EXPECT_TRUE(menu);
        return menu;
    }

    // Returns the first box on the stack that casts to the wanted type, or an empty reference. The
    // same call therefore serves to prove that a box is open and that it is not.
    template <class Box>
    static Engine::Ref<Box> Stacked() {
        for (const auto& box : TheEnv().UI()->Messages().Stack()) {
            if (const auto found = Engine::Ref<Box>::Cast(box)) {
                return found;
            }
        }
        return {};
    }

    // Plays until the cover of a hand-over between boxes has gone.
    static void UntilUncovered() {
        // The limit of 240 frames, about 4 seconds at 60 per second, keeps a cover that stays from
        // hanging the test. Running into it reports nothing here; the caller's next check has to
        // notice.
        for (int frame = 0; frame < 240 && TheEnv().UI()->Overlay().CurrentActiveOverlay(); ++frame) {
            Frame();
        }
    }

    static UserActivityChecker& Activity() { return *UserActivityChecker::Instance(); }
    static Engine::DateTime HoursAgo(double hours) { return Engine::DateTime::Now() - Engine::TimeSpan::FromHours(hours); }
    static void GoToBackground() { ZqApplicationStateRegister::ApplicationChangedState(false); }
    static void ComeBack() { ZqApplicationStateRegister::ApplicationChangedState(true); }
};

TEST_F(MenuBoxes, TheRatePromptOpensOnlyWhenACompletedLevelLedBackAtIndexTwo) {
    struct Case {
        Result result;
        int32_t index;
        bool prompt;
    };
    // Indexes 1 and 3 on either side of 2 show that the index has to match exactly and is not a
    // threshold. The last two cases keep index 2 and change only the result.
    for (const Case& c : {Case{Result::Completed, 2, true}, Case{Result::CompletedExtraLevel, 2, true},
                          Case{Result::Completed, 1, false}, Case{Result::Completed, 3, false},
                          Case{Result::Failed, 2, false}, Case{Result::None, 2, false}}) {
        TheInventory().SetCurrentLevelIndex(c.index);
        EnterMenu(c.result);
        const auto prompt = Stacked<RateUsFeedbackPopupScreen>();
        EXPECT_EQ(static_cast<bool>(prompt), c.prompt)
            << "result " << static_cast<int>(c.result) << " at index " << c.index;
        // The cases share one environment, so an open prompt is closed and given a second to go;
        // left on the stack, it could be found by the next case.
        if (prompt) {
            prompt->CloseSelf();
            Play(1.0);
        }
    }
}

// The 500 coins are exactly what the purchase takes, so the balance falls to 0 and the badge has a
// reason to go.
TEST_F(MenuBoxes, ThePurchaseBadgeShowsWithThePriceOfARandomItemAndTheShopsClosingRefreshesIt) {
    TheInventory().SetBucks(500);
    auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->newShopItemsIconHelper->gameObject().activeSelf());
    EXPECT_TRUE(menu->CanPurchaseIcon->activeSelf());

    menu->shopButton->Press();
    const auto shop = Stacked<ShopBox>();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->tabsHandler->CurrentTab());
    shop->openNowButton->Press();
    Play(3.0);
    EXPECT_EQ(TheInventory().Bucks(), 0);
    // The purchase badge still shows until the shop has closed.
    EXPECT_TRUE(menu->CanPurchaseIcon->activeSelf());
    // The badge was still on with 0 coins a moment ago, so it is the closing of the shop that
    // makes the menu look at the coins again.
    shop->closeButton->Press();
    Play(1.0);
    EXPECT_FALSE(Stacked<ShopBox>());
    EXPECT_FALSE(menu->CanPurchaseIcon->activeSelf());
    // The item's tab was shown, so the item is known and the new-items badge stays off.
    EXPECT_FALSE(menu->newShopItemsIconHelper->gameObject().activeSelf());
}

TEST_F(MenuBoxes, AnUnknownItemShowsTheNewItemsBadgeInPlaceOfThePurchaseBadge) {
    // With 500 coins the purchase badge would show if nothing were new, so its absence below is
    // down to the unknown item.
    TheInventory().SetBucks(500);
    const auto next = TheInventory().GetNext(Type::Valve);
    ASSERT_TRUE(next);
    // The item is received without the shop having shown its tab, which leaves it owned but still
    // new to the player.
    ASSERT_TRUE(TheInventory().TryReceiveItem(Type::Valve, next->Info->name, false));
    const auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->newShopItemsIconHelper->gameObject().activeSelf());
    EXPECT_FALSE(menu->CanPurchaseIcon->activeSelf());
}

TEST_F(MenuBoxes, BackFromALevelThatGrantedAnItemTheShopOpensOnItsTabWhenTheHighlightingIsOn) {
    const auto next = TheInventory().GetNext(Type::CreamSkin);
    ASSERT_TRUE(next);
    ASSERT_TRUE(TheInventory().TryReceiveItem(Type::CreamSkin, next->Info->name, false));
    // Both entries use the same item and result; only this flag differs, so it alone decides
    // whether the shop opens.
    balance->isReceivedShapeHighlightingEnabled = false;
    EnterMenu(Result::Completed, next->Info);
    EXPECT_FALSE(Stacked<ShopBox>());

    balance->isReceivedShapeHighlightingEnabled = true;
    EnterMenu(Result::Completed, next->Info);
    const auto shop = Stacked<ShopBox>();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->tabsHandler->CurrentTab());
    EXPECT_EQ(shop->tabsHandler->CurrentTab()->assetsType, Type::CreamSkin);
}

// The bubble is due because the bank was last opened an hour ago and became full half an hour ago,
// that is, after the last opening.
TEST_F(MenuBoxes, AFullPiggyBankBringsItsBubbleTwoSecondsLaterAndItsTapOpensThePiggyBox) {
    TheInventory().SetBucksBox(50);
    Activity().SetLastCoinsBoxOpenDate(HoursAgo(1));
    Activity().SetLastCoinsBoxFullDate(HoursAgo(0.5));
    const auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    const auto bubble = menu->metagamePiggyBubble;
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->IsShowing());
    // 1.8 seconds and then 0.4 more make 2.2, so the two checks enclose the two-second delay from
    // both sides.
    Play(1.8);
    EXPECT_FALSE(bubble->IsShowing());
    Play(0.4);
    ASSERT_TRUE(bubble->IsShowing());
    EXPECT_TRUE(bubble->button->interactable());
    // A full piggy bank lets its button pulse.
    EXPECT_FALSE(menu->coinsBoxButtonScaleBehaviour->IsIdleBlocked());

    // The tap hides the bubble and turns its button off at once, before the box is up, so a second
    // tap finds nothing to press.
    bubble->button->Press();
    EXPECT_FALSE(bubble->IsShowing());
    EXPECT_FALSE(bubble->button->interactable());
    UntilUncovered();
    const auto box = Stacked<CoinsPiggyBox>();
    ASSERT_TRUE(box);
    // Taking the piggy bank hides the bubble for good: it was opened after it became full.
    box->getButton->Press();
    Play(3.0);
    EXPECT_FALSE(Stacked<CoinsPiggyBox>());
    EXPECT_EQ(TheInventory().BucksBox(), 0);
    EXPECT_TRUE(menu->coinsBoxButtonScaleBehaviour->IsIdleBlocked());
    // Three seconds are longer than the bubble's two-second delay, so a bubble that was going to
    // return would be showing by now.
    Play(3.0);
    EXPECT_FALSE(bubble->IsShowing());
}

// The same two dates as in the bubble's test but swapped: full an hour ago, opened half an hour
// ago. The opening is the later one, so no bubble is due.
TEST_F(MenuBoxes, APiggyBankOpenedSinceItBecameFullGetsNoBubbleButItsButtonStillOpensIt) {
    TheInventory().SetBucksBox(50);
    Activity().SetLastCoinsBoxFullDate(HoursAgo(1));
    Activity().SetLastCoinsBoxOpenDate(HoursAgo(0.5));
    const auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    Play(3.0);
    EXPECT_FALSE(menu->metagamePiggyBubble->IsShowing());

    menu->coinsBoxButton->Press();
    UntilUncovered();
    const auto box = Stacked<CoinsPiggyBox>();
    ASSERT_TRUE(box);
    // Emptied meanwhile: the button stops pulsing once the box has hidden.
    TheInventory().SetBucksBox(10);
    box->closeButton->Press();
    Play(2.0);
    EXPECT_FALSE(Stacked<CoinsPiggyBox>());
    EXPECT_TRUE(menu->coinsBoxButtonScaleBehaviour->IsIdleBlocked());
}

TEST_F(MenuBoxes, ADuePeriodicTopUpOpensOnEntryAndAgainAfterFourHoursAway) {
    Activity().Initialize();
    GoToBackground();
    ComeBack();
    // The dates are set after the trip to the background and back, so nothing that trip records
    // can replace them. Both lie 5 hours back, past the four-hour limit.
    Activity().SetLastLeaveDate(HoursAgo(5));
    Activity().SetLastCoinsBoxPeriodicRewardDate(HoursAgo(5));
    TheInventory().SetBucksBox(10);
    const auto menu = EnterMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(Stacked<CoinsPiggyRewardBox>());
    Play(6.0);
    // 10 + 30 leaves the piggy bank short of full: the box closes by itself.
    EXPECT_FALSE(Stacked<CoinsPiggyRewardBox>());
    EXPECT_FALSE(Stacked<CoinsPiggyBox>());
    EXPECT_EQ(TheInventory().BucksBox(), 40);

    // A short trip away brings nothing; four hours away and four since the top-up bring the next one.
    GoToBackground();
    // The wall clock has not moved since the leave, so the time away is zero.
    ComeBack();
    Frame();
    EXPECT_FALSE(Stacked<CoinsPiggyRewardBox>());
    GoToBackground();
    // The clock moves between leaving and coming back, which makes the time away 4.5 hours. The
    // last top-up was taken at the old time, so it is 4.5 hours old as well and both four-hour
    // conditions hold.
    now = now + Engine::TimeSpan::FromHours(4.5);
    ComeBack();
    Frame();
    EXPECT_TRUE(Stacked<CoinsPiggyRewardBox>());
}

}  // namespace
