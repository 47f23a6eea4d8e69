/*
 * Tests the rating prompt from opening to closing: choosing stars, sending the rating, and what
 * the game stores and reports. A host box on the message stack carries the popup with the stars,
 * and the two close together. While it is open, interstitials are locked. The tests read the
 * outcome from the opened addresses, the rating analytics and the stored rated flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "progression/metagame/RateUs.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "tests/progression/RewardsTestSupport.h"

namespace {

using namespace RewardsTest;
using Engine::Ref;

class RateUs : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // Clears the addresses opened earlier, so openedURLs holds only what the test itself
        // causes.
        Engine::Application::Reset();
    }

    Ref<RateUsPopup> Open() {
        box = RateUsFeedbackPopupScreen::ShowRatePopupIfCan();
        EXPECT_TRUE(box);
        // The popup is looked up after a frame, separately from the host box, and the result is
        // empty if there is none.
        Frame();
        return Engine::FindObjectOfType<RateUsPopup>();
    }

    static int FilledStars(const Ref<RateUsPopup>& popup) {
        int filled = 0;
        for (const auto& star : popup->starButtons) {
            filled += star.fillStar->activeSelf() ? 1 : 0;
        }
        return filled;
    }

    bool InterstitialsLocked() const {
        // The lock is found by ad module and reason together, so a lock taken for another reason
        // does not count.
        return Ads()->locks.contains({AdModule::Interstitial, RateUsFeedbackPopupScreen::LockReason});
    }

    std::vector<int> Rates() const {
        std::vector<int> rates;
        for (const auto& event : analytics->Named("rate_us")) {
            EXPECT_EQ(*event.data.at("show_reason").AsText(), "new_player");
            rates.push_back(static_cast<int>(*event.data.at("rate_result").IntegerValue()));
        }
        return rates;
    }

    Ref<RateUsFeedbackPopupScreen> box;
};

TEST_F(RateUs, TheRatingDecidesWhetherTheStorePageOpensAndTheGameCountsAsRated) {
    struct Case {
        int stars;
        bool rated;
    };
    for (const Case& c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.stars);
        analytics->events.clear();
        Engine::Application::Reset();
        // Without this, a rating stored earlier could decide the check of WasRated below.
        Engine::PlayerPrefs::DeleteKey(RateUsService::WasRatedKey);
        auto popup = Open();
        ASSERT_TRUE(popup);
        EXPECT_TRUE(InterstitialsLocked()) << "no interstitial while the prompt is open";
        EXPECT_FALSE(popup->rateStateButton.activeButton->gameObject().activeSelf());
        // Stars count from 1 and buttons from 0, so four stars means starButtons[3].
        popup->starButtons[static_cast<size_t>(c.stars - 1)].button->Press();
        EXPECT_TRUE(popup->rateStateButton.activeButton->gameObject().activeSelf());
        // Taken just before the press, so any growth comes from sending the rating and not from
        // opening the prompt.
        const size_t flushes = store->FlushCount();
        popup->rateStateButton.activeButton->Press();
        Frame();
        EXPECT_FALSE(popup);
        EXPECT_FALSE(box) << "the host box closes with the popup";
        EXPECT_FALSE(InterstitialsLocked());
        EXPECT_EQ(Rates(), std::vector<int>{c.stars});
        EXPECT_EQ(RateUsService::WasRated(), c.rated);
        if (c.rated) {
            EXPECT_EQ(Engine::Application::openedURLs(),
                      std::vector<std::string>{RateUsSettings::Instance()->UrlAndroid()});
            EXPECT_GT(store->FlushCount(), flushes) << "\"was_rated\" is flushed";
        } else {
            EXPECT_TRUE(Engine::Application::openedURLs().empty());
        }
    }
}

TEST_F(RateUs, ALaterTapChangesTheChoiceAndAClosedPromptReportsZero) {
    auto popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(FilledStars(popup), 0);
    EXPECT_TRUE(popup->starButtons[0].bounceAnimator->IsPlaying());
    popup->StarButton_OnClick(2);
    EXPECT_FALSE(popup->starButtons[0].bounceAnimator->IsPlaying()) << "the stars stop bouncing once chosen";
    // The last tap wins even when it is lower: index 2 fills three stars, then index 0 leaves one.
    popup->StarButton_OnClick(0);
    EXPECT_EQ(FilledStars(popup), 1);
    EXPECT_EQ(popup->currentRateStars, 1);

    popup->closePopupButton->Press();
    Frame();
    EXPECT_EQ(Rates(), std::vector<int>{0});
    EXPECT_FALSE(InterstitialsLocked()) << "interstitials are available again";
    EXPECT_FALSE(RateUsService::WasRated());
}

TEST_F(RateUs, WithoutAStoreAddressFiveStarsOpenNothingAndLeaveTheGameUnrated) {
    // The settings are shared through Instance(), so the address is kept and put back after the
    // press.
    const std::string address = RateUsSettings::Instance()->urlAndroid;
    RateUsSettings::Instance()->urlAndroid.clear();
    auto popup = Open();
    ASSERT_TRUE(popup);
    popup->StarButton_OnClick(4);
    {
        Engine::LogCapture warning;
        popup->RateButton_OnClick();
    }
    RateUsSettings::Instance()->urlAndroid = address;
    EXPECT_TRUE(Engine::Application::openedURLs().empty());
    EXPECT_FALSE(RateUsService::WasRated());
    // The rating is still reported as 5, although the game does not count as rated.
    EXPECT_EQ(Rates(), std::vector<int>{5});
}

}  // namespace
