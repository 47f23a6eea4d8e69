/*
 * Plays the level completion box through its two stages, stars and then coins, and checks what is
 * paid, reported and handed back. Show opens the box with a fresh context, and the callback it
 * passes collects each context that returns to the metagame. Time moves only through Run and
 * Frame, so a test waits for a button before it presses it or calls its success handler. The
 * level's rewards are also held as pending by LevelRewardKeeper from the moment the box opens, and
 * the pending part shrinks as stars land. Further tests cover free rewards, the chests at three
 * keys and a box without a template.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Objects.h"
#include "progression/rewards/ChestsBox.h"
#include "progression/rewards/LevelCompleteBox.h"
#include "progression/rewards/LevelRewardKeeper.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/vorn/ExtensionsBase.h"
#include "tests/progression/RewardsTestSupport.h"

namespace {

using namespace RewardsTest;
using Engine::Ref;
using State = RewardedVideoShowingAdsState;

class LevelComplete : public RewardsFixture {
protected:
    static UIMessages& Messages() { return Env::Instance()->UI()->Messages(); }

    // Replaces the context on each call, so a test that compares contexts must do so before it
    // shows another box. The check on the cast is not fatal, and a null box can therefore be
    // returned.
    Ref<LevelCompleteBox> Show(int stars, int coins, LevelCompleteBox::LevelCompleteBoxType type = LevelCompleteBox::LevelCompleteBoxType::Default) {
        context = std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::Completed,
                                                        nullptr);
        auto box = Ref<LevelCompleteBox>::Cast(Messages().ShowLevelCompletion(
            stars, coins, context, type, [this](std::shared_ptr<MetagameRoomContext> back) {
                handedBack.push_back(back);
            }));
        EXPECT_TRUE(box);
        return box;
    }

    // Plays until the decline button can be pressed (or the time is out).
    static void UntilDeclinable(const Ref<LevelCompleteBox>& box, float limit = 10.0f) {
        // The box is tested on each pass because it can be destroyed while frames run. Reaching
        // the limit is not reported here; the caller's next checks have to notice it.
        for (float t = 0.0f; t < limit && box && !box->noThanksButton->interactable(); t += kFrame) {
            Frame();
        }
    }
    // The same wait for the video button, with the same silent end at the limit.
    static void UntilVideo(const Ref<LevelCompleteBox>& box, float limit = 10.0f) {
        for (float t = 0.0f; t < limit && box && !box->videoButton->IsIteractable; t += kFrame) {
            Frame();
        }
    }

    // Joins the fields of each result_window event into one text, such as "close win 40", in the
    // order the events were sent. A field missing from an event makes at() throw.
    std::vector<std::string> ResultWindows() const {
        std::vector<std::string> sent;
        for (const auto& event : analytics->Named("result_window")) {
            sent.push_back(*event.data.at("result").AsText() + " " + *event.data.at("level_result").AsText() + " " +
                           std::to_string(*event.data.at("soft_reward").IntegerValue()));
        }
        return sent;
    }

    std::shared_ptr<MetagameRoomContext> context;
    std::vector<std::shared_ptr<MetagameRoomContext>> handedBack;
};

TEST_F(LevelComplete, DecliningBothOffersPaysTheLevelsStarsOneByOneAndItsCoinsOnce) {
    auto box = Show(3, 40);
    // Already recorded before the first frame, so this placement belongs to opening the box.
    EXPECT_EQ(Ads()->Placements(), (std::vector<std::string>{"BeforeResult"}));
    // The two runs bracket the start of the stage: at 2.1 s the first star is still hidden, at 2.3
    // s it is active.
    Run(2.1f);
    EXPECT_EQ(box->currentState, LevelCompleteBox::LevelCompleteBoxState::Stars);
    EXPECT_FALSE(box->starsConfigObjects[0]->gameObject().activeSelf()) << "the stars stage begins at 2.2 s";
    Run(0.2f);
    EXPECT_TRUE(box->starsConfigObjects[0]->gameObject().activeSelf());

    // Records each change separately, so that three payments of 1 can be told from one payment of
    // 3.
    std::vector<int> starsSeen;
    auto token = TheInventory().OnStarsCountUpdated.Add(
        [&](int32_t delta, Ref<Engine::Transform>, Engine::Action<>) { starsSeen.push_back(delta); });
    UntilDeclinable(box);
    // By the time the button can be pressed, all three stars have been counted.
    EXPECT_EQ(starsSeen, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(TheInventory().Stars(), 3);
    // The handler refers to the local vector and is taken off once the vector has been checked.
    TheInventory().OnStarsCountUpdated.Remove(token);

    box->noThanksButton->Press();
    // The press moves on to the coins within the same call; no frame is needed.
    EXPECT_EQ(box->currentState, LevelCompleteBox::LevelCompleteBoxState::Bucks);
    EXPECT_EQ(box->bucksRewardText->text(), "40");
    // The video offer of a default level is twice its coins: 2 x 40 = 80.
    EXPECT_EQ(box->bucksVideoRewardText->text(), "80");
    UntilDeclinable(box);
    box->noThanksButton->Press();
    Run(3.0f);
    EXPECT_EQ(TheInventory().Bucks(), 40);
    EXPECT_EQ(ResultWindows(), (std::vector<std::string>{"close win 40"}));
    EXPECT_EQ(Ads()->Placements(), (std::vector<std::string>{"BeforeResult", "AfterResult"}));
    // One context came back, and it is the very object passed in, not a copy.
    ASSERT_EQ(handedBack.size(), 1u);
    EXPECT_EQ(handedBack[0], context);
    EXPECT_FALSE(box);
    EXPECT_EQ(LevelRewardKeeper::PendingStars(), 0);
    EXPECT_EQ(LevelRewardKeeper::PendingCoins(), 0);
}

// An extra level multiplies its coins by five for the video: 5 x 40 = 200. The stars video adds
// three to the level's own two, which makes 5.
TEST_F(LevelComplete, BothVideosGiveThreeMoreStarsAndFiveTimesTheCoinsOfAnExtraLevelInOneCall) {
    auto box = Show(2, 40, LevelCompleteBox::LevelCompleteBoxType::Extra);
    Run(2.3f);
    UntilVideo(box);
    ASSERT_TRUE(box->videoButton->IsIteractable);
    // Calls the success handler directly instead of pressing the button. The ad is shown from this
    // handler, as the placements at the end confirm.
    box->videoButton->onSuccess();
    Run(3.0f);
    EXPECT_EQ(TheInventory().Stars(), 5);
    EXPECT_EQ(box->currentState, LevelCompleteBox::LevelCompleteBoxState::Bucks);
    EXPECT_EQ(box->bucksVideoRewardText->text(), "200");

    std::vector<int> coinsSeen;
    auto token = TheInventory().OnBucksCountUpdated.Add(
        [&](int32_t delta, Ref<Engine::Transform>, Engine::Action<>) { coinsSeen.push_back(delta); });
    UntilVideo(box);
    box->videoButton->onSuccess();
    Run(3.0f);
    TheInventory().OnBucksCountUpdated.Remove(token);
    // A single change of 200 proves that the base 40 is not paid separately from the bonus.
    EXPECT_EQ(coinsSeen, (std::vector<int>{200}));
    EXPECT_EQ(TheInventory().Bucks(), 200);
    // The result is called get_x2 for the fivefold payment as well, so only the amount tells the
    // two apart.
    EXPECT_EQ(ResultWindows(), (std::vector<std::string>{"get_x2 win 200"}));
    EXPECT_EQ(Ads()->Placements(),
              (std::vector<std::string>{"BeforeResult", "complete_stars", "complete_bucks", "AfterResult"}));
    EXPECT_EQ(handedBack.size(), 1u);
}

TEST_F(LevelComplete, AStageWithoutAnOfferShowsOnlyATranslatedContinueButtonOnTheVideosPlace) {
    // Each stage asks for its own placement state, and both are set before the box opens: no offer
    // for the stars, a free one for the coins.
    Ads()->states["ResultStars"] = State::None;
    Ads()->states["ResultCoins"] = State::FreeReward;
    auto box = Show(1, 10);
    Run(2.3f);
    EXPECT_FALSE(box->videoButton->gameObject().activeSelf());
    EXPECT_TRUE(box->noThanksButton->gameObject().activeSelf());
    EXPECT_EQ(box->noThanksLabel->text(), Vorn::ExtensionsBase::Translate("label_continue"));
    EXPECT_EQ(box->noThanksImage->color(), Engine::Color::white());
    UntilDeclinable(box);
    box->noThanksButton->Press();

    // A free reward: no decline button, and the video button pays without an ad.
    EXPECT_FALSE(box->noThanksButton->gameObject().activeSelf());
    EXPECT_TRUE(box->freeButtonBucksConfig->gameObject().activeSelf());
    UntilVideo(box);
    box->videoButton->onSuccess();
    Run(3.0f);
    // The free offer still doubles the level's coins: 2 x 10 = 20. The placements below contain no
    // entry for either stage.
    EXPECT_EQ(TheInventory().Bucks(), 20);
    EXPECT_EQ(Ads()->Placements(), (std::vector<std::string>{"BeforeResult", "AfterResult"}));
}

TEST_F(LevelComplete, TheChestsFollowOnlyAtThreeKeysAndTheBoxClosesWhenTheyClose) {
    // Starts one key short of the three that open the chests.
    TheInventory().AddKeys(2, {}, {});
    auto box = Show(1, 10);
    // Goes straight to the exit and skips both stages, since only the choice between the chests
    // and the metagame matters here.
    box->GoToMetagame(box->onHide);
    Run(1.5f);
    EXPECT_EQ(handedBack.size(), 1u) << "two keys: straight back";

    // Keys add up across the two boxes: 2 + 1 = 3.
    TheInventory().AddKeys(1, {}, {});
    auto second = Show(1, 10);
    second->GoToMetagame(second->onHide);
    Run(1.5f);
    const auto chests = Engine::FindObjectOfType<ChestsBox>();
    ASSERT_TRUE(chests);
    EXPECT_TRUE(second) << "the complete box waits for the chests";
    EXPECT_EQ(handedBack.size(), 1u);
    // Brings up the question and its decline button by hand instead of opening chests until they
    // appear.
    chests->_askPanel->SetActive(true);
    chests->_noThanks->gameObject().SetActive(true);
    chests->_noThanks->Press();
    Run(1.5f);
    EXPECT_FALSE(second);
    EXPECT_EQ(handedBack.size(), 2u);
}

TEST_F(LevelComplete, TheLevelsRewardsAreKeptBeforeTheAnimationsAndAKillLosesNone) {
    auto box = Show(3, 40);
    // Read before any frame has run, so the rewards were recorded while the box was being opened.
    EXPECT_EQ(LevelRewardKeeper::PendingStars(), 3);
    EXPECT_EQ(LevelRewardKeeper::PendingCoins(), 40);
    // At least one flush of the store means the pending rewards do not exist in memory alone.
    EXPECT_GE(store->FlushCount(), 1u);
    Run(3.0f);  // some stars have landed
    const int landed = TheInventory().Stars();
    // A star leaves the pending count when it lands. With one landed, two remain, so the sum of
    // both is 3 at any moment of the animation.
    EXPECT_EQ(LevelRewardKeeper::PendingStars(), 3 - landed);

    // The game is killed here; the next start credits what was kept.
    Engine::DestroyImmediate(box->gameObject());
    LevelRewardKeeper::CreditPending();
    EXPECT_EQ(TheInventory().Stars(), 3);
    EXPECT_EQ(TheInventory().Bucks(), 40);
    EXPECT_EQ(LevelRewardKeeper::PendingStars(), 0);
    // The first call emptied the pending rewards, so a second one must add nothing.
    LevelRewardKeeper::CreditPending();
    EXPECT_EQ(TheInventory().Bucks(), 40) << "credited once";
}

TEST_F(LevelComplete, WithoutATemplateTheRoadGoesOnAtOnce) {
    std::vector<std::shared_ptr<MetagameRoomContext>> back;
    auto empty = std::make_shared<UIConfig>();
    // Built on an empty config, so there is no template for the box. The call must return nothing,
    // leave a log line and still invoke the callback once, or the player would be stuck after the
    // level.
    UIMessages bare(empty);
    Engine::LogCapture capture;
    EXPECT_FALSE(bare.ShowLevelCompletion(1, 1, context, LevelCompleteBox::LevelCompleteBoxType::Default,
                                          [&](std::shared_ptr<MetagameRoomContext> c) { back.push_back(c); }));
    EXPECT_EQ(back.size(), 1u);
    EXPECT_FALSE(capture.Lines().empty());
}

}  // namespace
