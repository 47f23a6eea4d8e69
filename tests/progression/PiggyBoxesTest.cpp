/*
 * Tests the piggy-bank box, which pays out a full balance of 50, and the top-up box that adds
 * coins to that balance. The tests set the stored balance, open a box through the message stack,
 * press its buttons or call their handlers, and then run time forward through the animations.
 * Results are read from the inventory, the recorded analytics and a counter of close callbacks.
 * Balance and coins change at once on a payout, while the bar and the closing of the box follow
 * later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Objects.h"
#include "framework/prefs/CustomPrefs.h"
#include "progression/rewards/CoinsPiggyBox.h"
#include "progression/rewards/CoinsPiggyRewardBox.h"
#include "shell/env/UserActivityChecker.h"
#include "shell/ui/InfoBox.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "tests/progression/RewardsTestSupport.h"

namespace {

using namespace RewardsTest;
using Engine::Ref;

class PiggyBoxes : public RewardsFixture {
protected:
    static UIMessages& Messages() { return Env::Instance()->UI()->Messages(); }

    Ref<CoinsPiggyBox> OpenPiggy(int32_t balance) {
        // The balance is set before the box is shown, because the buttons and the label reflect it
        // on opening.
        TheInventory().SetBucksBox(balance);
        auto box = Ref<CoinsPiggyBox>::Cast(Messages().ShowCoinsPiggyBox([this] { ++hidden; }));
        EXPECT_TRUE(box);
        Frame();
        return box;
    }

    static void VideoOnly(bool on) {
        // This installs a new BalanceData, so every other setting goes back to its default.
        auto data = std::make_shared<BalanceData>();
        data->isCoinsBoxRewardOnlyForVideo = on;
        BalanceDataProvider::Create(data);
    }

    // An empty reference counts as not shown, so a missing button does not crash the check.
    static bool Shown(const Ref<VideoButton>& video) { return video && video->gameObject().activeSelf(); }

    std::vector<std::string> PiggyActions() const {
        std::vector<std::string> actions;
        for (const auto& event : analytics->Named("piggy_bank")) {
            actions.push_back(*event.data.at("action").AsText());
        }
        return actions;
    }

    // Counts how often the close callback ran, so that a test can tell one close from none or two.
    int hidden = 0;
};

TEST_F(PiggyBoxes, AFullPiggyBankPaysFiftyThroughGetAndAHundredThroughTheVideo) {
    struct Case {
        bool video;
        int32_t paid;
        const char* action;
    };
    for (const Case& c : {Case{false, 50, "get"}, Case{true, 100, "get_x2"}}) {
        SCOPED_TRACE(c.action);
        // Events and the counter add up over the loop and would carry the first case into the
        // second.
        analytics->events.clear();
        hidden = 0;
        // The second case starts with the coins the first one paid, so the payout is checked as a
        // difference.
        const int32_t coins = TheInventory().Bucks();
        auto box = OpenPiggy(50);
        EXPECT_EQ(box->getButtonLabel->text(), "GET");
        EXPECT_EQ(box->videoButtonLabel->text(), "GET X2");
        EXPECT_TRUE(box->getButton->IsInteractable());
        EXPECT_TRUE(Shown(box->videoButton));
        EXPECT_EQ(box->progressLabel->text(), "50/50");
        if (c.video) {
            box->VideoButton_OnClick();
        } else {
            box->getButton->Press();
        }
        EXPECT_EQ(TheInventory().Bucks(), coins + c.paid);
        EXPECT_EQ(TheInventory().BucksBox(), 0);
        EXPECT_FALSE(box->closeButton->IsInteractable()) << "nothing can be pressed while it pays out";
        EXPECT_EQ(PiggyActions(), std::vector<std::string>{c.action});
        // The bar empties in 0.5 s, counting the label down, then the box waits 0.5 s and closes.
        Run(0.55f);
        EXPECT_EQ(box->progressLabel->text(), "0/50");
        EXPECT_FLOAT_EQ(box->progressBar->fillAmount(), 0.0f);
        Run(2.0f);
        // A reference tests false once its object is destroyed, so this shows that the box is
        // really gone.
        EXPECT_FALSE(box);
        EXPECT_EQ(hidden, 1);
    }
}

TEST_F(PiggyBoxes, APiggyBankNotFullPaysNothingAndOffersNoVideo) {
    auto box = OpenPiggy(35);
    EXPECT_FALSE(box->getButton->IsInteractable());
    EXPECT_FALSE(Shown(box->videoButton));
    EXPECT_EQ(box->progressLabel->text(), "35/50");
    // 35 of 50 coins fill 35 / 50 = 0.7 of the bar.
    EXPECT_FLOAT_EQ(box->progressBar->fillAmount(), 0.7f);
    // Calling the handler directly gets past the disabled button, so the handler itself has to
    // refuse a balance below 50.
    box->GetButton_OnClick();
    EXPECT_EQ(TheInventory().BucksBox(), 35);
    EXPECT_TRUE(PiggyActions().empty());
    ASSERT_EQ(analytics->Named("open_window").size(), 1u);
    EXPECT_EQ(*analytics->Named("open_window")[0].data.at("window_id").AsText(), "piggy_bank");
}

TEST_F(PiggyBoxes, VideoOnlyModePaysOnceForTheVideoAndItsGetButtonOnlyCloses) {
    VideoOnly(true);
    const int32_t coins = TheInventory().Bucks();
    auto box = OpenPiggy(50);
    EXPECT_EQ(box->getButtonLabel->text(), "OK");
    EXPECT_EQ(box->videoButtonLabel->text(), "GET");
    box->VideoButton_OnClick();
    // In this mode the video pays the plain 50, not the doubled 100.
    EXPECT_EQ(TheInventory().Bucks(), coins + 50);
    EXPECT_EQ(PiggyActions(), std::vector<std::string>{"get_x2"}) << "the same value whatever the multiplier";
    Run(2.0f);
    EXPECT_EQ(hidden, 1);

    // The video emptied the balance, so it is filled again to show that OK leaves a full piggy
    // bank untouched.
    auto again = OpenPiggy(50);
    again->getButton->Press();
    Run(1.0f);
    EXPECT_FALSE(again);
    EXPECT_EQ(TheInventory().BucksBox(), 50) << "OK pays nothing";
}

TEST_F(PiggyBoxes, AVideoThatFailsOrFindsThePiggyBankEmptiedLeavesTheBoxUsable) {
    auto box = OpenPiggy(50);
    // Queued as the answer to the next ad request.
    Ads()->answers.push_back(AdActionResultType::NoInternet);
    box->VideoButton_OnClick();
    EXPECT_EQ(TheInventory().BucksBox(), 50);
    EXPECT_TRUE(box->closeButton->IsInteractable());
    EXPECT_TRUE(box->getButton->IsInteractable());
    EXPECT_TRUE(Ref<InfoBox>::Cast(Messages().Stack().front())) << "NoInternet says there is no video";
    // The message about the missing video lies on top of the stack and is removed before the
    // second attempt.
    Messages().Stack().front()->ForcedCloseWithoutCallbacks();
    Frame();

    // Emptied elsewhere while the video played: nothing is paid and the buttons come back.
    Ads()->hold = true;
    // With hold set, the ad's callback stays in held until the test calls it, which leaves room to
    // change the balance in between.
    box->VideoButton_OnClick();
    TheInventory().SetBucksBox(0);
    Engine::LogCapture warning;
    Ads()->held.front()(AdActionResultType::Success);
    EXPECT_TRUE(box->closeButton->IsInteractable());
    EXPECT_TRUE(box->getButton->IsInteractable());
    EXPECT_TRUE(PiggyActions().empty());
}

TEST_F(PiggyBoxes, OpeningThePiggyBankStoresItsOpenDate) {
    const Engine::DateTime noon(2026, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc);
    // A fixed clock makes the stored date and the later Now() equal; with a running clock they
    // would differ slightly.
    Engine::Clock::SetSource([noon] { return noon; });
    OpenPiggy(10);
    EXPECT_EQ(UserActivityChecker::Instance()->LastCoinsBoxOpenDate(), Engine::DateTime::Now());
    Engine::Clock::SetSource({});
}

TEST_F(PiggyBoxes, ATopUpThatFillsThePiggyBankOpensItAndOneThatDoesNotClosesByItself) {
    struct Case {
        int32_t before;
        int32_t after;
        bool opensPiggy;
    };
    // Both top-ups add 30. 40 + 30 = 70 is capped at 50 and fills the bank, while 10 + 30 = 40
    // stays below it.
    for (const Case& c : {Case{40, 50, true}, Case{10, 40, false}}) {
        SCOPED_TRACE(c.before);
        hidden = 0;
        TheInventory().SetBucksBox(c.before);
        auto box = Ref<CoinsPiggyRewardBox>::Cast(Messages().ShowCoinsPiggyRewardBox([this] { ++hidden; }));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->rewardLabel->text(), "+30");
        Run(1.0f);
        EXPECT_EQ(TheInventory().BucksBox(), c.before) << "added only once the coins have flown";
        Run(2.5f);
        EXPECT_EQ(TheInventory().BucksBox(), c.after);
        Run(1.5f);
        const auto piggy = Engine::FindObjectOfType<CoinsPiggyBox>();
        EXPECT_EQ(static_cast<bool>(piggy), c.opensPiggy);
        if (c.opensPiggy) {
            EXPECT_TRUE(box) << "the top-up box waits for the piggy-bank box";
            EXPECT_EQ(hidden, 0);
            // Closing the piggy-bank box is what lets the waiting top-up box finish and run its
            // callback.
            piggy->CloseButton_OnClick();
            Run(1.5f);
        }
        EXPECT_FALSE(box);
        EXPECT_EQ(hidden, 1);
    }
}

}  // namespace
