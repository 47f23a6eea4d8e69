/*
 * Plays the card lottery from the deal to its closing and checks what each pick pays, when the
 * video is offered and how prizes are placed. Open passes the prizes in and runs until cards can
 * be picked; Pick then selects a card and waits for its rotation. The central state is
 * prizesPositions, which maps a card index to a prize index; cards absent from it pay coins.
 * Several tests depend on this map changing during a pick, since a prize can move from the picked
 * card to another closed one. Deals are random, so tests look the cards up in the map instead of
 * assuming positions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/rendering/Camera.h"
#include "engine/scene/Objects.h"
#include "progression/rewards/LotteryBox.h"
#include "progression/shop/ContentReceiveBox.h"
#include "shell/content/ContentManager.h"
#include "shell/ui/InfoBox.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/vorn/ExtensionsBase.h"
#include "tests/progression/RewardsTestSupport.h"

namespace {

using namespace RewardsTest;
using Engine::Ref;
using Type = ContentAsset::AssetType;

class Lottery : public RewardsFixture {
protected:
    static UIMessages& Messages() { return Env::Instance()->UI()->Messages(); }

    // The first catalogue item of that kind that the player does not own, loaded.
    static Ref<ContentAsset> Prize(Type type, size_t skip = 0) {
        // Only items the player lacks count towards skip, so 0 gives the first such item and 1 the
        // second. If there are too few, the result is an empty reference, which callers have to
        // check where it matters.
        for (const auto& info : Env::Instance()->Content()->GetAvailableInfos(type)) {
            if (TheInventory().IsItemAvailable(type, info->Name())) {
                continue;
            }
            if (skip-- == 0) {
                return Env::Instance()->Content()->LoadContentAsset<ContentAsset>(type, info->Name());
            }
        }
        return {};
    }

    // The lottery from the shipped template, dealt and shuffled, ready for picks.
    Ref<LotteryBox> Open(std::vector<Ref<ContentAsset>> prizes) {
        // Each lottery gets a new context, so LastItemReceived tells only about the one opened
        // last.
        context = std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::Completed,
                                                        nullptr);
        Ref<LotteryBox> box = Ref<LotteryBox>::Cast(Messages().ShowLottery(context, std::move(prizes), [this] {
            ++finished;
        }));
        EXPECT_TRUE(box);
        if (box) {
            // The cards cannot be picked until the opening animations are over; 4 seconds are
            // enough for them.
            Run(4.0f);
            EXPECT_TRUE(box->isInteractionsEnabled) << "the deal, flip and shuffle end in the picking state";
        }
        return box;
    }

    // Picks the card and lets its rotation run.
    static void Pick(const Ref<LotteryBox>& box, int index) {
        // Bypasses the touch input and hands the card straight to the box. The 0.6 s that follow
        // cover the rotation.
        box->CardSelected(box->cards[static_cast<size_t>(index)]);
        Run(0.6f);
    }

    // Takes the parents into account: an object that is active itself but lies under an inactive
    // one is not shown. A null or destroyed reference counts as not shown.
    static bool Shown(const Ref<Engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    template <class T>
    static bool Shown(const Ref<T>& component) {
        return component && component->gameObject().activeInHierarchy();
    }

    // Collects the reward text of each opened card in the order of opening, so the last entry
    // belongs to the latest pick.
    static std::vector<std::string> Rewards(const RecordingAnalytics& hub) {
        std::vector<std::string> rewards;
        for (const auto& event : hub.Named("open_lootbox")) {
            rewards.push_back(*event.data.at("reward").AsText());
        }
        return rewards;
    }

    // A card index that holds no content prize and is still closed.
    static int ClosedCoinCard(const Ref<LotteryBox>& box) {
        // Takes the lowest matching index, and -1 once each closed card holds a prize. Callers
        // must test for -1 before indexing, unless they know that a coin card is left.
        for (int i = 0; i < static_cast<int>(box->cards.size()); ++i) {
            if (box->prizesPositions.count(i) == 0 && !box->cards[static_cast<size_t>(i)]->IsOpened) {
                return i;
            }
        }
        return -1;
    }

    std::shared_ptr<MetagameRoomContext> context;
    int finished = 0;
};

TEST_F(Lottery, TheDealPutsEachPrizeOnItsOwnCardAndCoinFacesOfTenToFortyFiveByFivesOnTheRest) {
    for (int seed = 1; seed <= 6; ++seed) {
        // A fixed seed per round makes a failing deal repeatable, while six rounds vary the
        // positions.
        Engine::Random::InitState(seed);
        const auto skin = Prize(Type::CreamSkin);
        const auto valve = Prize(Type::Valve);
        ASSERT_TRUE(skin && valve);
        auto box = Open({valve, skin});
        ASSERT_EQ(box->cards.size(), 5u);
        ASSERT_EQ(box->prizesPositions.size(), 2u);
        std::set<int> prizeIndices;
        // The key is the card and the value the index into the prizes. Collecting the values in a
        // set shows that both prizes were dealt and neither of them twice.
        for (const auto& [card, prize] : box->prizesPositions) {
            prizeIndices.insert(prize);
            EXPECT_TRUE(Shown(box->cards[static_cast<size_t>(card)]->ItemRenderer));
            EXPECT_FALSE(Shown(box->cards[static_cast<size_t>(card)]->CoinsIcon));
        }
        EXPECT_EQ(prizeIndices, (std::set<int>{0, 1}));
        std::vector<int> faces;
        for (int i = 0; i < 5; ++i) {
            const auto& card = box->cards[static_cast<size_t>(i)];
            if (box->prizesPositions.count(i) != 0) {
                continue;
            }
            EXPECT_FALSE(Shown(card->ItemRenderer));
            EXPECT_TRUE(Shown(card->CoinsIcon));
            faces.push_back(std::stoi(card->CoinsText->text()));
        }
        // Holds only before the first pick, because picks take amounts out of coinPrizes.
        EXPECT_EQ(faces, box->coinPrizes) << "coin faces are dealt in ascending card order";
        for (int amount : faces) {
            EXPECT_TRUE(amount >= 10 && amount <= 45 && amount % 5 == 0) << amount;
        }
        EXPECT_TRUE(Shown(box->bestPrizeUi));
        EXPECT_EQ(box->bestPrizeImage->sprite(), valve->Icon) << "a valve found first ends the scan";
        // Removes this lottery before the next seed opens its own.
        box->ForcedCloseWithoutCallbacks();
        Frame();
    }
}

TEST_F(Lottery, TheBestPrizeIsTheHighestTypeUnlessAValveComesFirst) {
    const auto valve = Prize(Type::Valve);
    const auto skin = Prize(Type::CreamSkin);
    const auto shape = Prize(Type::Shape);
    ASSERT_TRUE(valve && skin && shape);
    struct Case {
        std::vector<Ref<ContentAsset>> prizes;
        Ref<ContentAsset> best;
    };
    // A valve ends the scan only in first place. In {skin, valve, shape} the skin is already the
    // best when the valve is reached, so the scan goes on and the shape wins; in {valve, shape}
    // the valve wins at once. An empty list gives an empty reference.
    const std::vector<Case> cases = {
        {{valve, skin}, valve}, {{skin, valve}, skin}, {{skin, shape}, shape},
        {{shape, skin}, shape}, {{skin, valve, shape}, shape}, {{valve, shape}, valve}, {{}, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(LotteryBox::FindBestPrize(cases[i].prizes), cases[i].best) << "case " << i;
    }
}

TEST_F(Lottery, WithoutPrizesThePanelIsHiddenAndAllFiveCardsPayCoins) {
    auto box = Open({});
    EXPECT_FALSE(Shown(box->bestPrizeUi));
    EXPECT_TRUE(box->prizesPositions.empty());
    // With no prizes, the number of coin amounts equals the number of cards.
    EXPECT_EQ(box->coinPrizes.size(), 5u);
}

TEST_F(Lottery, AFreePickNeverWinsAPrizeWhileAClosedCoinCardIsLeft) {
    for (int seed = 1; seed <= 8; ++seed) {
        Engine::Random::InitState(seed);
        auto box = Open({Prize(Type::CreamSkin), Prize(Type::Shape)});
        // The lowest card that holds a prize, chosen on purpose to provoke the move.
        const int picked = box->prizesPositions.begin()->first;
        const int before = TheInventory().Bucks();
        Pick(box, picked);
        // Two prizes on five cards leave three closed coin cards, so there is a place to move to.
        // The prize count below stays at 2: the prize is moved, not lost.
        EXPECT_EQ(box->prizesPositions.count(picked), 0u) << "the prize escaped the picked card";
        EXPECT_EQ(box->prizesPositions.size(), 2u);
        for (const auto& [card, prize] : box->prizesPositions) {
            EXPECT_FALSE(box->cards[static_cast<size_t>(card)]->IsOpened);
        }
        // The face is read after the pick, because the card held a prize before and got its coin
        // amount only when the prize moved away.
        const int won = std::stoi(box->cards[static_cast<size_t>(picked)]->CoinsText->text());
        EXPECT_EQ(TheInventory().Bucks(), before + won);
        EXPECT_EQ(Rewards(*analytics).back(), "soft_" + std::to_string(won));
        // The picked card held an item when it was touched, yet no item may reach the context.
        EXPECT_EQ(context->LastItemReceived(), nullptr);
        box->ForcedCloseWithoutCallbacks();
        Frame();
        analytics->events.clear();
    }
}

TEST_F(Lottery, WithTheDefaultsTheVideoIsOfferedAfterEachOfTheFirstFourCardsAndContinueAfterTheFifth) {
    auto box = Open({Prize(Type::CreamSkin), Prize(Type::Valve)});
    // Saved at the start, because the final continue button has to appear at exactly this place.
    const Engine::Vector3 videoPlace = box->videoButton->transform().position();
    // Lets each of the four videos below succeed; with another answer the success handler would
    // give no new pick.
    Ads()->rewardedAnswer = AdActionResultType::Success;
    for (int opened = 1; opened <= 5; ++opened) {
        // Coin cards first: the prizes wait on their cards until the end.
        int index = ClosedCoinCard(box);
        // Two prizes leave three coin cards, so picks 1 to 3 pay coins and picks 4 and 5 win
        // prizes. A won prize stays in the map, so the loop steps over its opened card; one closed
        // prize card is still left then, and the search cannot run off the end.
        if (index < 0) {
            index = box->prizesPositions.begin()->first;
            while (box->cards[static_cast<size_t>(index)]->IsOpened) {
                index = std::next(box->prizesPositions.find(index))->first;
            }
        }
        box->CardSelected(box->cards[static_cast<size_t>(index)]);
        // Read right after the pick, without a frame, so a second touch during the rotation finds
        // the picking already off.
        EXPECT_FALSE(box->isInteractionsEnabled) << "one pick per series";
        // The cards still closed are dimmed to show that they cannot be picked until a video gives
        // a new attempt.
        for (const auto& card : box->cards) {
            if (!card->IsOpened) {
                EXPECT_EQ(card->BackRenderer->material()->GetColor(LotteryBox::MaterialMainColorProperty),
                          box->inactiveColor);
            }
        }
        Run(0.6f);
        // Tells a won prize from coins by the map after the pick, since a moved prize would no
        // longer be listed under this card.
        const bool won = box->prizesPositions.count(index) != 0;
        if (won) {
            // A won prize: the receive box covers the lottery until its item is taken.
            Run(1.5f);
            ASSERT_FALSE(Messages().Stack().empty());
            auto receive = Ref<ContentReceiveBox>::Cast(Messages().Stack().front());
            ASSERT_TRUE(receive) << Messages().Stack().size();
            EXPECT_FALSE(box->Visible());
            if (opened < 5) {
                EXPECT_FALSE(box->continueButton->gameObject().activeSelf()) << "no-thanks waits for the lottery";
            }
            // Taking the item closes the receive box and brings the lottery back; the offer
            // checked below can be seen only after that.
            receive->_get->Press();
            Run(2.0f);
            EXPECT_TRUE(box->Visible());
            ASSERT_NE(context->LastItemReceived(), nullptr);
        }
        if (opened < 5) {
            EXPECT_TRUE(Shown(box->videoButton)) << opened;
            EXPECT_FALSE(box->wasLastAttempt);
            // Limited to coin cards: after a prize, 2 more seconds have run since the item was
            // taken, so the delay of one second may be over already.
            if (!won) {
                EXPECT_FALSE(Shown(box->continueButton)) << "no-thanks waits a second, after card " << opened;
            }
            Run(1.1f);
            EXPECT_TRUE(Shown(box->continueButton));
            EXPECT_EQ(box->continueLabel->text(), Vorn::ExtensionsBase::Translate("label_no_thanks"));
            EXPECT_EQ(box->continueImage->color(), Engine::Color::clear());
            // The handler itself shows the ad, which is why the placements after the loop hold one
            // entry per video. Success gives one attempt and hides both buttons until the next
            // card is opened.
            box->videoButton->onSuccess();
            EXPECT_TRUE(box->isInteractionsEnabled);
            EXPECT_TRUE(box->hasSeenAds);
            EXPECT_EQ(box->attemptsCount, 1);
            EXPECT_FALSE(Shown(box->videoButton));
            EXPECT_FALSE(Shown(box->continueButton));
            for (const auto& card : box->cards) {
                EXPECT_EQ(card->BackRenderer->material()->GetColor(LotteryBox::MaterialMainColorProperty),
                          box->activeColor);
            }
        } else {
            // No closed card is left after the fifth pick, so there is no video to offer and the
            // button changes from a plain refusal to a visible continue.
            EXPECT_TRUE(box->wasLastAttempt);
            EXPECT_FALSE(Shown(box->videoButton));
            EXPECT_TRUE(Shown(box->continueButton)) << "the last series shows continue at once";
            EXPECT_EQ(box->continueLabel->text(), Vorn::ExtensionsBase::Translate("label_continue"));
            EXPECT_EQ(box->continueImage->color(), Engine::Color::white());
            EXPECT_EQ(box->continueButton->transform().position(), videoPlace);
        }
    }
    EXPECT_EQ(Ads()->Placements(), std::vector<std::string>(4, "lottery"));
    // The count in the events is a running number over the whole lottery; it does not restart with
    // each video.
    std::vector<int> counts;
    for (const auto& event : analytics->Named("open_lootbox")) {
        EXPECT_EQ(*event.data.at("lootbox_id").AsText(), "lottery");
        counts.push_back(static_cast<int>(*event.data.at("lootbox_count").IntegerValue()));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));

    box->continueButton->Press();
    Run(2.0f);
    // The callback fires once, and by then the box has been destroyed.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box);
    EXPECT_TRUE(Played("CardsDisappear"));
}

TEST_F(Lottery, AVideoThatFailsGivesNoPicksAndNoInternetSaysSo) {
    auto box = Open({Prize(Type::CreamSkin)});
    // Uses up the free pick, so the box is at its video offer and no-thanks is scheduled.
    Pick(box, ClosedCoinCard(box));
    // NoInternet comes last, so that the box it opens is at the front of the stack for the check
    // below.
    for (const AdActionResultType result : {AdActionResultType::NotAvailable, AdActionResultType::NoInternet}) {
        Ads()->rewardedAnswer = result;
        box->VideoButton_OnClick();
        EXPECT_FALSE(box->isInteractionsEnabled);
        EXPECT_FALSE(box->hasSeenAds);
        EXPECT_EQ(box->attemptsCount, 0);
    }
    ASSERT_FALSE(Messages().Stack().empty());
    EXPECT_TRUE(Ref<InfoBox>::Cast(Messages().Stack().front())) << "NoInternet opens the info box";
    // Longer than the one-second delay of no-thanks, so a button still scheduled would have
    // appeared.
    Run(1.5f);
    EXPECT_FALSE(Shown(box->continueButton)) << "the video removed the scheduled no-thanks";
}

TEST_F(Lottery, ATouchOnACardThroughTheBoxsOwnCameraPicksItAndATouchBesideNothing) {
    auto box = Open({});
    const auto& card = box->cards[2];
    // The card's place is projected with the box's own camera; another camera could give a
    // different point on the screen.
    const Engine::Vector3 onCard = box->ownCamera->WorldToScreenPoint(card->transform().position());
    // BeginFrame takes over the pointer change before the frame that reacts to it, so press and
    // release each need their own pair of calls.
    const auto tap = [](Engine::Vector2 at) {
        Engine::Input::PressPointer(at);
        Engine::Input::BeginFrame();
        Frame();
        Engine::Input::ReleasePointer();
        Engine::Input::BeginFrame();
        Frame();
    };
    // The miss comes first: the count has to be still 0 here, and the hit alone then makes it 1.
    tap({1.0f, 1.0f});
    EXPECT_EQ(box->openedCards, 0);
    tap({onCard.x, onCard.y});
    EXPECT_TRUE(card->IsOpened);
    EXPECT_EQ(box->openedCards, 1);
}

TEST_F(Lottery, PrizesBeyondTheCardsOrOutsideTheCatalogueAreLeftOutWithALogLine) {
    std::vector<Ref<ContentAsset>> many;
    // Takes up to three items of each kind, nine at most. The check below makes sure that there
    // are more than the five cards.
    for (const Type type : {Type::Shape, Type::CreamSkin, Type::Valve}) {
        for (size_t i = 0; i < 3; ++i) {
            if (const auto prize = Prize(type, i)) {
                many.push_back(prize);
            }
        }
    }
    ASSERT_GT(many.size(), 5u);
    {
        Engine::LogCapture log;
        auto box = Open(many);
        // The surplus is dropped down to one prize per card, which leaves no card for coins.
        EXPECT_EQ(box->prizes.size(), 5u);
        EXPECT_EQ(box->prizesPositions.size(), 5u);
        EXPECT_TRUE(box->coinPrizes.empty());
        EXPECT_TRUE(log.Contains("more prizes than cards"));
        // Every card holds a prize, so a free pick has nowhere to move it: the pick wins it, and the prize
        // stays put instead of the move drawing for ever.
        Pick(box, 0);
        EXPECT_EQ(box->prizesPositions.count(0), 1u);
        EXPECT_NE(context->LastItemReceived(), nullptr);
        // The win may have left its receive box on the stack, so both the lottery and the stack
        // are cleared before the second part.
        box->ForcedCloseWithoutCallbacks();
        Run(2.0f);
        Messages().CloseAll();
    }
    {
        // A valid asset whose name the catalogue does not know. It is left out, and the other
        // prize is still dealt, so one of the two remains.
        auto stray = Engine::GameObject::Create("Stray")->AddComponent<ContentAsset>();
        stray->Name = "no such item";
        Engine::LogCapture log;
        auto box = Open({Ref<ContentAsset>(stray), Prize(Type::CreamSkin)});
        EXPECT_EQ(box->prizes.size(), 1u);
        EXPECT_TRUE(log.Contains("no such item has no catalogue record"));
    }
}

TEST_F(Lottery, AFreePickWithOnlyPrizeCardsLeftWinsAndAnEmptyCoinListStillPays) {
    auto balance = std::make_shared<BalanceData>();
    // More free picks than there are cards, so no video interrupts the series. The balance is
    // replaced before the box opens.
    balance->lotteryCountCardsAtStart = 10;
    BalanceDataProvider::Create(balance);
    auto box = Open({Prize(Type::CreamSkin), Prize(Type::Shape)});
    // Three coin cards exist beside the two prizes, so the index is not -1 in any of the rounds.
    // The picks follow each other without a frame between them.
    for (int i = 0; i < 3; ++i) {
        box->CardSelected(box->cards[static_cast<size_t>(ClosedCoinCard(box))]);
    }
    // Each coin pick takes one of the three dealt amounts, so the list is empty now.
    EXPECT_TRUE(box->coinPrizes.empty());
    EXPECT_EQ(ClosedCoinCard(box), -1);
    const int prizeCard = box->prizesPositions.begin()->first;
    box->CardSelected(box->cards[static_cast<size_t>(prizeCard)]);
    EXPECT_EQ(box->prizesPositions.count(prizeCard), 1u) << "no free card: the prize stays and is won";
    EXPECT_NE(context->LastItemReceived(), nullptr);

    // A coin pick once every dealt amount is won pays a fresh face instead of reading past the list.
    auto coins = Open({});
    // Empties the list by hand while closed coin cards are left, a state that normal picks do not
    // reach.
    coins->coinPrizes.clear();
    const int before = TheInventory().Bucks();
    Pick(coins, 0);
    // Measured from the balance of coins, as there is no dealt amount to compare with. The result
    // must follow the rule of the dealt faces, such as 10, 15 or 45.
    const int won = TheInventory().Bucks() - before;
    EXPECT_TRUE(won >= 10 && won <= 45 && won % 5 == 0) << won;
}

}  // namespace
