/*
 * Deals prizes and coin amounts over a set of cards and lets the player turn them in series, a
 * further series being paid for with a rewarded video. Init places the prizes and fills the other
 * cards with coins; after that animation events call the Animator_ methods, which set the next
 * trigger until picking is enabled. CardSelected decides a pick's reward at once but leaves it in
 * onCardRotated, which the rotation event runs and empties. These steps share prizesPositions,
 * from card index to prize index, and attemptsCount, the picks left in the series.
 */
#include "progression/rewards/LotteryBox.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "engine/runtime/Input.h"
#include "engine/tween/Tweens.h"
#include "framework/contracts/AdModule.h"
#include "framework/scheduler/Scheduler.h"
#include "progression/rewards/RewardBoxTools.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/sound/AudioKeys.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/vorn/ExtensionsBase.h"

namespace {

using Modules::General::Abstraction::AdModule;

using RewardBoxTools::SetShown;

std::shared_ptr<Modules::General::IScheduler> TheScheduler() {
    return Modules::General::Scheduler::Instance();
}

// The balance's values, with their defaults while no balance is loaded.
struct LotteryBalance {
    int32_t countCardsAtStart = 1;
    int32_t countCardsPerAdShow = 1;
    int32_t coinsMultiplier = 5;
    int32_t timesPlayerCanGetAdditionalCard = 4;
};

LotteryBalance Balance() {
    LotteryBalance balance;
    if (const std::shared_ptr<BalanceDataProvider>& provider = BalanceDataProvider::Instance()) {
        balance.countCardsAtStart = provider->LotteryCountCardsAtStart();
        balance.countCardsPerAdShow = provider->LotteryCountCardsPerAdShow();
        balance.coinsMultiplier = provider->CoinsMultiplierInLottery();
        balance.timesPlayerCanGetAdditionalCard = provider->TimesPlayerCanGetAdditionalCard();
    }
    return balance;
}

int32_t DrawCoinsFace(int32_t multiplier) {
    // The multiplier is applied after the draw, so each amount is a multiple of it: with the
    // default of 5, a drawn face of 3 would give 15.
    return Engine::Random::Range(LotteryBox::kMinCoinsFace, LotteryBox::kMaxCoinsFace) * multiplier;
}

// The catalogue record of the prize: the first record of its kind with its name.
std::shared_ptr<ContentItemInfo> CatalogueRecord(const ContentAsset& prize) {
    const ContentManager* content = RewardBoxTools::TheContent();
    // Without a content manager no prize has a record, so Init leaves them all out and deals coins
    // on every card.
    if (content == nullptr) {
        return nullptr;
    }
    const std::string name = prize.Name;
    const auto records = content->GetAvailableInfos(
        prize.GetAssetType(), [&name](const ContentItemInfo& info) { return info.name == name; });
    return records.empty() ? nullptr : records.front();
}

}  // namespace

const int32_t LotteryBox::AnimationStart = Engine::Animator::StringToHash("Start");
const int32_t LotteryBox::AnimationHide = Engine::Animator::StringToHash("Hide");
const int32_t LotteryBox::AnimationShuffle = Engine::Animator::StringToHash("Shuffle");
const int32_t LotteryBox::AnimationIdle = Engine::Animator::StringToHash("Idle");
const int32_t LotteryBox::AnimationClose = Engine::Animator::StringToHash("Close");
// A card's index picks its trigger here, so the order has to follow the order of the cards in the
// box.
const std::array<int32_t, 5> LotteryBox::CardsAnimations = {
    Engine::Animator::StringToHash("Card1Rotate"), Engine::Animator::StringToHash("Card2Rotate"),
    Engine::Animator::StringToHash("Card3Rotate"), Engine::Animator::StringToHash("Card4Rotate"),
    Engine::Animator::StringToHash("Card5Rotate")};

// OnCreate pairs these names with its handler array by position. A name added, removed or moved
// here needs the same change there, or an event would call the wrong method.
const std::vector<std::string>& LotteryBox::AnimationEventNames() {
    static const std::vector<std::string> names = {
        "Animator_BeforeShown", "Animator_BeforeClosed", "Animator_BeforeShuffled",
        "Animator_BeforeFlip",  "Animator_Shown",        "Animator_Hidden",
        "Animator_Shuffled",    "Animator_Closed",       "Animator_CardRotated"};
    return names;
}

void LotteryBox::OnCreate() {
    UIMessageBox::OnCreate();
    if (!animator) {
        Engine::Log::Error("LotteryBox: the template has no animator; the cards cannot be dealt");
        return;
    }
    using Handler = void (LotteryBox::*)();
    static const std::array<Handler, 9> handlers = {
        &LotteryBox::Animator_BeforeShown, &LotteryBox::Animator_BeforeClosed, &LotteryBox::Animator_BeforeShuffled,
        &LotteryBox::Animator_BeforeFlip,  &LotteryBox::Animator_Shown,        &LotteryBox::Animator_Hidden,
        &LotteryBox::Animator_Shuffled,    &LotteryBox::Animator_Closed,       &LotteryBox::Animator_CardRotated};
    const Engine::Ref<Engine::AnimationEventReceiver> receiver =
        Engine::AnimationEventReceiver::Of(animator->gameObject());
    for (size_t i = 0; i < handlers.size(); ++i) {
        receiver->AddHandler(AnimationEventNames()[i],
                             [box = Self(), handler = handlers[i]](const Engine::AnimationEvent&) {
                                 // The receiver keeps the handler, so the box is held through a
                                 // Ref and looked up for each event; an event that comes after the
                                 // box is gone does nothing.
                                 if (LotteryBox* alive = box.Get()) {
                                     (alive->*handler)();
                                 }
                             });
    }
}

void LotteryBox::Init(std::shared_ptr<MetagameRoomContext> mrContext, std::vector<Engine::Ref<ContentAsset>> offered,
                      Engine::Action<> finished) {
    // CardSelected and RevealPrize use the context without a null check, so a missing one is
    // replaced by an empty context here.
    context = mrContext ? std::move(mrContext)
                        : std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::None,
                                                                nullptr);
    onFinished = std::move(finished);
    const LotteryBalance balance = Balance();
    attemptsCount = balance.countCardsAtStart;
    // The listeners are added on the first Init alone. A second Init deals the cards anew, and
    // without this flag one click on the continue button would then run its handler twice.
    if (!bound) {
        bound = true;
        if (continueButton) {
            continueButton->onClick.Add([box = Self()] {
                if (box) {
                    box->ContinueButton_OnClick();
                }
            });
        }
        if (videoButton) {
            videoButton->Init(AdModule::RewardedVideo, kPlacement, [box = Self()] {
                if (box) {
                    box->VideoButton_OnClick();
                }
            });
        }
    }

    // A prize that the catalogue does not know could not be handed over; one more than there are cards
    // could not be placed.
    prizes.clear();
    for (const Engine::Ref<ContentAsset>& prize : offered) {
        if (!prize) {
            continue;
        }
        if (!CatalogueRecord(*prize)) {
            Engine::Log::Warning("LotteryBox: the prize " + prize->Name +
                                 " has no catalogue record and is left out of the lottery");
            continue;
        }
        if (static_cast<int32_t>(prizes.size()) >= CardsCount()) {
            Engine::Log::Warning("LotteryBox: more prizes than cards; the prize " + prize->Name + " is left out");
            continue;
        }
        prizes.push_back(prize);
    }

    prizesPositions.clear();
    // Draws card indices until each prize has a card of its own, skipping a card already taken.
    // This ends because the filter above keeps no more prizes than cards. With 5 cards and 2
    // prizes, the draws 3, 3, 0 give {3: 0, 0: 1}: card 3 holds prize 0 and card 0 holds prize 1.
    while (prizesPositions.size() < prizes.size()) {
        const int32_t index = Engine::Random::Range(0, CardsCount());
        if (prizesPositions.count(index) != 0) {
            continue;
        }
        // The size is read before the new entry is inserted, since it is the index of the next
        // unplaced prize.
        const int32_t prizeIndex = static_cast<int32_t>(prizesPositions.size());
        prizesPositions[index] = prizeIndex;
        SetCardFace(index, prizes[static_cast<size_t>(prizeIndex)]->Icon);
    }

    // The amounts form a pool that CardSelected draws from at random, so the figure dealt to a
    // card is not tied to what that card pays. With 5 cards and 2 prizes the pool starts with 3
    // amounts.
    coinPrizes.clear();
    for (int32_t index = 0; index < CardsCount(); ++index) {
        if (prizesPositions.count(index) != 0) {
            continue;
        }
        const int32_t amount = DrawCoinsFace(balance.coinsMultiplier);
        SetCoinsCard(index, amount);
        coinPrizes.push_back(amount);
    }

    const Engine::Ref<ContentAsset> best = FindBestPrize(prizes);
    if (!best) {
        SetShown(bestPrizeUi, false);
        return;
    }
    SetShown(bestPrizeUi, true);
    RewardBoxTools::ShowFitted(bestPrizeImage, best->Icon);
}

// The numeric order of the asset types serves as the ranking. On a tie the earlier prize stays,
// and a Valve ends the search at once. The result is empty when nothing usable is offered, and
// Init then hides the best prize display.
Engine::Ref<ContentAsset> LotteryBox::FindBestPrize(const std::vector<Engine::Ref<ContentAsset>>& offered) {
    Engine::Ref<ContentAsset> candidate;
    for (const Engine::Ref<ContentAsset>& prize : offered) {
        if (!prize) {
            continue;
        }
        if (!candidate || static_cast<int32_t>(prize->GetAssetType()) > static_cast<int32_t>(candidate->GetAssetType())) {
            candidate = prize;
        }
        if (candidate->GetAssetType() == ContentAsset::AssetType::Valve) {
            break;
        }
    }
    return candidate;
}

void LotteryBox::Start() {
    UIMessageBox::Start();
    // Starts the chain that Animator_Shown, Animator_Hidden and Animator_Shuffled carry on. Clicks
    // on the cards are ignored until the last of them enables picking.
    SetTrigger(AnimationStart);
}

// Init uses this for the deal and CardSelected again for the opened card, because a prize may have
// moved to a card that was dealt a coin face. An index out of range or an empty card slot is
// ignored.
void LotteryBox::SetCardFace(int32_t placeIndex, const Engine::Ref<Engine::Sprite>& icon) {
    if (placeIndex < 0 || placeIndex >= CardsCount() || !cards[static_cast<size_t>(placeIndex)]) {
        return;
    }
    const Engine::Ref<Card>& card = cards[static_cast<size_t>(placeIndex)];
    SetShown(card->ItemRenderer, true);
    SetShown(card->CoinsIcon, false);
    if (card->CoinsText) {
        card->CoinsText->SetText("");
    }
    if (!card->ItemRenderer) {
        return;
    }
    const std::shared_ptr<Engine::Material> material = card->ItemRenderer->material();
    const std::shared_ptr<Engine::Texture2D> texture = icon ? icon->texture() : nullptr;
    if (!material) {
        return;
    }
    material->SetMainTexture(texture);
    // The whole icon fits the square face, centred: the longer side spans the face. The texture's
    // scale and offset are kept as the main texture's "_ST" vector (scale x, y, offset x, y).
    Engine::Vector4 scaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    // A 200 x 100 texture has the ratio 2, so the scale is (1, 2) and the offset (0, -0.5): v runs
    // from -0.5 to 1.5 and the icon fills the middle half of the face's height. A 100 x 200 one
    // gets the same along u. What shows outside 0 to 1 depends on the texture's wrap mode.
    if (texture && texture->width() > 0 && texture->height() > 0 && texture->width() != texture->height()) {
        const float width = static_cast<float>(texture->width());
        const float height = static_cast<float>(texture->height());
        if (width > height) {
            const float ratio = width / height;
            scaleOffset = {1.0f, ratio, 0.0f, -(ratio - 1.0f) / 2.0f};
        } else {
            const float ratio = height / width;
            scaleOffset = {ratio, 1.0f, -(ratio - 1.0f) / 2.0f, 0.0f};
        }
    }
    // Set for square and missing textures too, so that the scale of a face shown earlier on this
    // card does not remain.
    material->SetVector("_MainTex_ST", scaleOffset);
}

void LotteryBox::SetCoinsCard(int32_t placeIndex, int32_t count) {
    if (placeIndex < 0 || placeIndex >= CardsCount() || !cards[static_cast<size_t>(placeIndex)]) {
        return;
    }
    const Engine::Ref<Card>& card = cards[static_cast<size_t>(placeIndex)];
    SetShown(card->ItemRenderer, false);
    SetShown(card->CoinsIcon, true);
    if (card->CoinsText) {
        card->CoinsText->SetText(std::to_string(count));
    }
}

void LotteryBox::Update() {
    if (!isInteractionsEnabled || !Engine::Input::GetMouseButtonDown(0) || !ownCamera) {
        return;
    }
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(ownCamera->ScreenPointToRay(Engine::Input::mousePosition()), hit) || !hit.collider) {
        return;
    }
    // The collider that was hit may sit on a child of the card, so the card is looked for up the
    // hierarchy.
    if (const Engine::Ref<Card> card = hit.collider->GetComponentInParent<Card>()) {
        CardSelected(card);
    }
}

int32_t LotteryBox::CardIndex(const Engine::Ref<Card>& card) const {
    const auto found = std::find(cards.begin(), cards.end(), card);
    return found == cards.end() ? -1 : static_cast<int32_t>(found - cards.begin());
}

int32_t LotteryBox::CardOfPrize(int32_t prizeIndex) const {
    // The map leads from card to prize, so the way back is a scan; -1 means that no card holds
    // this prize.
    for (const auto& [cardIndex, index] : prizesPositions) {
        if (index == prizeIndex) {
            return cardIndex;
        }
    }
    return -1;
}

// Draws uniformly among the cards that `free` accepts, by drawing from all of them and repeating
// on a refusal. The first pass makes sure that at least one is accepted, without which the loop
// would not end. `free` therefore has to give the same answer for a card throughout the call.
template <class Predicate>
int32_t LotteryBox::DrawCard(Predicate free) const {
    bool any = false;
    for (int32_t index = 0; index < CardsCount(); ++index) {
        any = any || free(index);
    }
    if (!any) {
        return -1;
    }
    for (;;) {
        const int32_t index = Engine::Random::Range(0, CardsCount());
        if (free(index)) {
            return index;
        }
    }
}

void LotteryBox::CardSelected(const Engine::Ref<Card>& card) {
    if (!card || card->IsOpened) {
        return;
    }
    // The card's place among its siblings is its index in `cards`, as the template lays them out.
    const int32_t index = card->transform().GetSiblingIndex();
    if (index < 0 || index >= CardsCount() || cards[static_cast<size_t>(index)] != card) {
        Engine::Log::Warning("LotteryBox: a picked card is not at its sibling index in the box's cards");
        return;
    }
    // Marks the card before its rotation starts, so that another click on it is dropped by the
    // check at the top.
    card->IsOpened = true;
    // openedCards counts over all series and limits the video offers, while attemptsCount counts
    // down the current series and is set again after a video.
    openedCards += 1;
    attemptsCount -= 1;
    SetIdle(false);

    // Until a rewarded video has been watched, a prize under the picked card moves to a random
    // closed coin card and the pick pays coins. With prizes at {0: 0, 3: 1}, picking card 3 while
    // card 1 is drawn gives {0: 0, 1: 1}. The new card's face is not touched here; it is set when
    // that card is opened.
    if (prizesPositions.count(index) != 0 && !hasSeenAds) {
        const int32_t target = DrawCard([this](int32_t candidate) {
            const Engine::Ref<Card>& other = cards[static_cast<size_t>(candidate)];
            return prizesPositions.count(candidate) == 0 && other && !other->IsOpened;
        });
        // With no closed coin card left the prize stays where it is: this pick wins it.
        if (target >= 0) {
            // The target holds no prize, so none is overwritten, and the old entry is erased after
            // its value has been read.
            prizesPositions[target] = prizesPositions[index];
            prizesPositions.erase(index);
        }
    }

    std::string reward;
    const auto prizeEntry = prizesPositions.find(index);
    if (prizeEntry != prizesPositions.end()) {
        const Engine::Ref<ContentAsset>& prize = prizes[static_cast<size_t>(prizeEntry->second)];
        SetCardFace(index, prize->Icon);
        if (const std::shared_ptr<ContentItemInfo> record = CatalogueRecord(*prize)) {
            // RevealPrize takes the item to show from the context, so it has to be set before the
            // rotation event can run.
            context->SetLastItemReceived(record);
            reward = record->name;
        } else {
            reward = prize->Name;
        }
        // Holds the box's delayed tasks while the prize is presented; AfterReceive resumes them.
        // The flag lets Animator_CardRotated pause a task that it schedules in the meantime.
        tasksPaused = true;
        TheScheduler()->PauseAllMethodForTarget(this);
        onCardRotated = [box = Self(), index] {
            if (box) {
                box->RevealPrize(index);
            }
        };
    } else {
        int32_t amount = 0;
        if (coinPrizes.empty()) {
            // Every dealt amount is already won; the card pays a freshly drawn one.
            amount = DrawCoinsFace(Balance().coinsMultiplier);
        } else {
            // Takes one amount out of the pool, so a dealt amount is paid once. The card may have
            // been dealt another figure, or a prize, so its face is set to the amount drawn.
            const int32_t position = Engine::Random::Range(0, static_cast<int32_t>(coinPrizes.size()));
            amount = coinPrizes[static_cast<size_t>(position)];
            coinPrizes.erase(coinPrizes.begin() + position);
        }
        reward = "soft_" + std::to_string(amount);
        SetCoinsCard(index, amount);
        onCardRotated = [box = Self(), index, amount] {
            if (box) {
                box->PayCoins(index, amount);
            }
        };
    }

    // onCardRotated is already set at this point, as the event of the rotation started here is
    // what pays the reward.
    if (index < static_cast<int32_t>(CardsAnimations.size())) {
        SetTrigger(CardsAnimations[static_cast<size_t>(index)]);
    }

    cardCount += 1;
    RewardBoxTools::SendAnalytics("open_lootbox", Vorn::Dictionary{{"lootbox_id", std::string("lottery")},
                                                                   {"lootbox_count", cardCount},
                                                                   {"reward", Env::ToAnalyticsId(reward)}});

    // Picks are left in the series, so input stays enabled and the next card can be turned.
    if (attemptsCount > 0 && openedCards < CardsCount()) {
        SetIdle(true);
        return;
    }

    // The series is over. Input stays off until OnAdShowed reports a success, which also gives the
    // cards their active colour back.
    isInteractionsEnabled = false;
    for (const Engine::Ref<Card>& other : cards) {
        if (other && !other->IsOpened) {
            SetBackColor(other, inactiveColor);
        }
    }
    // Another series is offered only while a closed card is left to pick.
    if (openedCards < Balance().timesPlayerCanGetAdditionalCard + 1 && openedCards < CardsCount()) {
        wasLastAttempt = false;
        if (continueLabel) {
            continueLabel->SetText(Vorn::ExtensionsBase::Translate("label_no_thanks"));
        }
        if (continueImage) {
            continueImage->SetColor(Engine::Color::clear());
        }
        if (videoButton) {
            videoButton->Reset();
        }
    } else {
        wasLastAttempt = true;
        if (continueLabel) {
            continueLabel->SetText(Vorn::ExtensionsBase::Translate("label_continue"));
        }
        if (continueImage) {
            continueImage->SetColor(Engine::Color::white());
        }
        // Animator_CardRotated hides the video button after the last pick, so the continue button
        // takes its place.
        if (continueButton && videoButton) {
            continueButton->transform().SetPosition(videoButton->transform().position());
        }
    }
}

void LotteryBox::SetBackColor(const Engine::Ref<Card>& card, Engine::Color color) {
    if (card && card->BackRenderer) {
        if (const std::shared_ptr<Engine::Material> material = card->BackRenderer->material()) {
            material->SetColor(MaterialMainColorProperty, color);
        }
    }
}

void LotteryBox::RevealPrize(int32_t index) {
    RewardBoxTools::PlaySound(AudioKeys::UI::CardsWin);
    if (RewardBoxTools::EffectsEnabled()) {
        RewardBoxTools::Replay(cards[static_cast<size_t>(index)]->Confetti);
    }
    // The box is swapped for the receive screen while the overlay covers the view, so the change
    // itself is not seen. The overlay is closed even if the box is gone by then, or it would stay
    // over the screen.
    RewardBoxTools::CoverScreen(Self(), [box = Self()](const UIOverlay::OverlayInstancePtr& overlay) {
        if (box) {
            const std::shared_ptr<Env>& env = Env::Instance();
            if (env != nullptr && env->UI() != nullptr) {
                env->UI()->Messages().ShowContentReceive(box->context->LastItemReceived(), [box] {
                    if (box) {
                        box->AfterReceive();
                    }
                });
            }
            box->SetVisible(false);
        }
        overlay->Close();
    });
}

void LotteryBox::AfterReceive() {
    RewardBoxTools::CoverScreen(Self(), [box = Self()](const UIOverlay::OverlayInstancePtr& overlay) {
        if (box) {
            box->SetVisible(true);
            // Shown again, the animator starts over from its first state: the cards are put back in the
            // picking pose they were left in.
            if (box->animator) {
                box->animator->Play(kPickingState);
            }
            // True with picks left in the series, false once it has ended, so the cards return to
            // the pose that fits the state of the input.
            box->SetIdle(box->isInteractionsEnabled);
        }
        overlay->Close();
        if (box) {
            // Cleared before the tasks resume, so that tasks scheduled from here on are not
            // paused. The resumed ones include a waiting appearance of the continue button.
            box->tasksPaused = false;
            TheScheduler()->UnpauseAllMethodForTarget(box.Get());
        }
    });
}

void LotteryBox::PayCoins(int32_t index, int32_t amount) {
    RewardBoxTools::PlaySound(AudioKeys::UI::CardsWin);
    const Engine::Ref<Card>& card = cards[static_cast<size_t>(index)];
    if (RewardBoxTools::EffectsEnabled()) {
        RewardBoxTools::Replay(card->Confetti);
    }
    // Without an inventory the sound and confetti still play, but no coins are credited.
    if (Inventory* inventory = RewardBoxTools::TheInventory()) {
        inventory->AddBucks(amount, Engine::RefTo(&card->transform()), {}, "reward", "lottery");
    }
}

void LotteryBox::ShowNoThanksButton() {
    SetShown(continueButton, true);
}

void LotteryBox::VideoButton_OnClick() {
    // Cancels the pending appearance of the continue button, so that it does not come up during
    // the video. The scheduler is given the stored action, which is why showNoThanks is a member.
    if (showNoThanks) {
        TheScheduler()->UnscheduleMethod(this, showNoThanks);
    }
    RewardBoxTools::ShowAd(AdModule::RewardedVideo, kPlacement, [box = Self()](AdActionResultType result) {
        if (box) {
            box->OnAdShowed(result);
        }
    });
}

// A success opens a new series; with no internet a message is shown. The other results change
// nothing but the video button, which is reset in each case.
void LotteryBox::OnAdShowed(AdActionResultType result) {
    if (result == AdActionResultType::Success) {
        SetIdle(true);
        isInteractionsEnabled = true;
        // From now on CardSelected leaves a prize under the card where it lies, so it can be won.
        // The flag is not cleared again here, so this holds for the later series too.
        hasSeenAds = true;
        SetShown(videoButton, false);
        SetShown(continueButton, false);
        // Replaces the count instead of adding to it: a video is offered only after the previous
        // series has used up its picks.
        attemptsCount = Balance().countCardsPerAdShow;
        for (const Engine::Ref<Card>& card : cards) {
            SetBackColor(card, activeColor);
        }
    } else if (result == AdActionResultType::NoInternet) {
        const std::shared_ptr<Env>& env = Env::Instance();
        if (env != nullptr && env->UI() != nullptr) {
            env->UI()->Messages().ShowInfoBox(Vorn::ExtensionsBase::Translate("label_no_video"), [] {});
        }
    }
    if (videoButton) {
        videoButton->Reset();
    }
}

void LotteryBox::ContinueButton_OnClick() {
    // Only starts the closing animation; the box itself is closed from Animator_Closed. Both
    // buttons are hidden at once, so neither can be pressed while it plays.
    SetTrigger(AnimationClose);
    SetShown(videoButton, false);
    SetShown(continueButton, false);
}

void LotteryBox::SetTriggerWithDelay(int32_t parameter, float delay) {
    TheScheduler()->CallMethodWithDelay(
        Self().Lock(),
        [box = Self(), parameter] {
            if (box) {
                box->SetTrigger(parameter);
            }
        },
        delay, false);
}

void LotteryBox::SetTrigger(int32_t parameter) {
    if (animator) {
        animator->SetTrigger(parameter);
    }
}

void LotteryBox::SetIdle(bool value) {
    if (animator) {
        animator->SetBool(AnimationIdle, value);
    }
}

void LotteryBox::Animator_BeforeShown() {
    RewardBoxTools::PlaySound(AudioKeys::UI::CardsRespawn);
}

void LotteryBox::Animator_BeforeFlip() {
    RewardBoxTools::PlaySound(AudioKeys::UI::CardsFlip);
}

void LotteryBox::Animator_BeforeShuffled() {
    RewardBoxTools::PlaySound(AudioKeys::UI::CardsShuffle);
}

void LotteryBox::Animator_BeforeClosed() {
    RewardBoxTools::PlaySound(AudioKeys::UI::CardsDisappear);
}

void LotteryBox::Animator_Shown() {
    SetTriggerWithDelay(AnimationHide, delayBeforeHide);
}

void LotteryBox::Animator_Hidden() {
    // The pause before the shuffle uses the same delayBeforeHide as the pause before hiding, so
    // changing that value changes both.
    SetTriggerWithDelay(AnimationShuffle, delayBeforeHide);
}

void LotteryBox::Animator_Shuffled() {
    SetIdle(true);
    isInteractionsEnabled = true;
}

void LotteryBox::Animator_CardRotated() {
    // Emptied before it is called, so a repeated rotation event cannot pay the same reward twice.
    if (const Engine::Action<> rotated = std::exchange(onCardRotated, {})) {
        rotated();
    }
    // In the middle of a series no buttons are needed. If the cards run out with picks still left,
    // wasLastAttempt is true and the continue button is shown all the same.
    if (attemptsCount > 0 && !wasLastAttempt) {
        return;
    }
    SetShown(videoButton, !wasLastAttempt);
    if (wasLastAttempt) {
        SetShown(continueButton, true);
        return;
    }
    // The video button comes first and the continue button follows after noThanksDelay, unless a
    // click on the video button cancels it.
    showNoThanks = Engine::Action<>::Bind(this, &LotteryBox::ShowNoThanksButton);
    const std::shared_ptr<Modules::General::SchedulerTask> task =
        TheScheduler()->CallMethodWithDelay(Self().Lock(), showNoThanks, noThanksDelay, false);
    // Scheduled while a prize is being handed over, it waits with the box's other tasks until the
    // lottery is back.
    if (tasksPaused && task) {
        task->Paused = true;
    }
}

void LotteryBox::Animator_Closed() {
    // A second closing event would otherwise start another overlay and close the box again.
    if (closing) {
        return;
    }
    closing = true;
    const auto onReached = [box = Self()](const UIOverlay::OverlayInstancePtr& overlay) {
        if (box) {
            // The callback is taken out of the box before it runs and before Close, so it runs
            // once and while the box still exists.
            if (const Engine::Action<> finished = std::exchange(box->onFinished, {})) {
                finished();
            }
            box->Close();
        }
        if (overlay) {
            overlay->Close();
        }
    };
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env == nullptr || env->UI() == nullptr) {
        // With no UI there is no overlay to wait for, so the ending runs directly with a null one;
        // this is why onReached checks it before closing it.
        onReached(nullptr);
        return;
    }
    env->UI()->Overlay().Set(Self(), kClosingOverlayColor, false, onReached);
}

void LotteryBox::OnDestroy() {
    if (const std::shared_ptr<Modules::General::IScheduler> scheduler = TheScheduler()) {
        // showNoThanks is bound to the plain `this` pointer, so a task left in the scheduler would
        // call into a destroyed box.
        scheduler->UnscheduleAllMethodForTarget(this);
    }
    Engine::Tweens::Kill(*this, false);
}
