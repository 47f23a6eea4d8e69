#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/contracts/AdActionResultType.h"
#include "shell/content/ContentAsset.h"
#include "shell/rooms/MetagameRoomContext.h"
#include "shell/ui/RewardBoxFaces.h"
#include "shell/ui/UIMessageBox.h"
#include "shell/video/VideoButton.h"
#include "shell/vorn/BehaviourBase.h"

// One card of the lottery: a 3D object with a back and a face that shows either a content prize's icon
// or a coin amount.
class Card : public Vorn::BehaviourBase {
public:
    bool IsOpened = false;
    // Its material's "_MainColor" tells whether the card can still be picked.
    Engine::Ref<Engine::MeshRenderer> BackRenderer;
    // Its material's main texture is the prize icon's texture.
    Engine::Ref<Engine::MeshRenderer> ItemRenderer;
    Engine::Ref<Engine::GameObject> CoinsIcon;
    Engine::Ref<Engine::Text> CoinsText;
    Engine::Vector3 OpenRotation;
    Engine::Vector3 ClosedRotation;
    Engine::Ref<Engine::ParticleSystem> Confetti;
};

// The card lottery after a won level. Five cards are dealt face up (the content prizes on randomly drawn
// cards, coin amounts on the rest), hidden and shuffled by the box's animation; the player then picks
// cards by touching them. The first picks are free; each rewarded video buys another series. Until a
// video was watched in this box a picked prize escapes to another closed card, so a free pick always pays
// coins. A won prize is handed over by the content receive box; won coins go into the inventory.
class LotteryBox : public UIMessageBox, public ILotteryBox {
public:
    using AdActionResultType = Modules::General::Abstraction::AdActionResultType;

    static constexpr const char* kPlacement = "lottery";
    static constexpr int32_t kMinCoinsFace = 2;
    // Excluded: coin faces are 2 to 9 times the lottery's coin multiplier.
    static constexpr int32_t kMaxCoinsFace = 10;
    static constexpr Engine::Color kClosingOverlayColor{0.16f, 0.59f, 0.953f, 1.0f};
    // The animator state in which the shuffled cards wait for picks.
    static constexpr const char* kPickingState = "Idle";

    // Animator parameter ids, the same for every box.
    static const int32_t AnimationStart;
    static const int32_t AnimationHide;
    static const int32_t AnimationShuffle;
    static const int32_t AnimationIdle;
    static const int32_t AnimationClose;
    static const std::array<int32_t, 5> CardsAnimations;
    static constexpr const char* MaterialMainColorProperty = "_MainColor";
    // The animation events the box answers, by the handler's name.
    static const std::vector<std::string>& AnimationEventNames();

    void OnCreate() override;
    void Init(std::shared_ptr<MetagameRoomContext> context, std::vector<Engine::Ref<ContentAsset>> prizes,
              Engine::Action<> onFinished) override;

    void SetCardFace(int32_t placeIndex, const Engine::Ref<Engine::Sprite>& icon);
    void SetCoinsCard(int32_t placeIndex, int32_t count);
    void CardSelected(const Engine::Ref<Card>& card);
    void ShowNoThanksButton();
    void VideoButton_OnClick();
    void ContinueButton_OnClick();
    // Waits the delay in scaled time, then sets the trigger.
    void SetTriggerWithDelay(int32_t parameter, float delay);

    void Animator_BeforeShown();
    void Animator_BeforeClosed();
    void Animator_BeforeShuffled();
    void Animator_BeforeFlip();
    void Animator_Shown();
    void Animator_Hidden();
    void Animator_Shuffled();
    void Animator_Closed();
    void Animator_CardRotated();

    // The prize on offer with the highest asset type, unless a valve comes first; none for no prizes.
    static Engine::Ref<ContentAsset> FindBestPrize(const std::vector<Engine::Ref<ContentAsset>>& prizes);

    // The index of the card in `cards`, -1 when it is not one of them.
    int32_t CardIndex(const Engine::Ref<Card>& card) const;
    // The card index of the content prize at that index of `prizes`, -1 when it is not on a card.
    int32_t CardOfPrize(int32_t prizeIndex) const;

    Engine::Ref<VideoButton> videoButton;
    std::vector<Engine::Ref<Card>> cards;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::Text> continueLabel;
    Engine::Ref<Engine::Image> continueImage;
    Engine::Ref<Engine::GameObject> bestPrizeUi;
    Engine::Ref<Engine::Image> bestPrizeImage;
    Engine::Ref<Engine::Animator> animator;
    float noThanksDelay = 1.0f;
    float delayBeforeHide = 0.5f;
    Engine::Color activeColor = Engine::Color::white();
    Engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    int32_t openedCards = 0;
    int32_t attemptsCount = 0;
    std::shared_ptr<MetagameRoomContext> context;
    std::map<int32_t, int32_t> prizesPositions;
    std::vector<Engine::Ref<ContentAsset>> prizes;
    std::vector<int32_t> coinPrizes;
    bool isInteractionsEnabled = false;
    bool hasSeenAds = false;
    bool wasLastAttempt = false;
    Engine::Action<> onCardRotated;
    Engine::Action<> onFinished;
    int32_t cardCount = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int32_t CardsCount() const { return static_cast<int32_t>(cards.size()); }
    // A card index drawn uniformly until it satisfies `free`; -1 (no draw) when no card does.
    template <class Predicate>
    int32_t DrawCard(Predicate free) const;
    void SetBackColor(const Engine::Ref<Card>& card, Engine::Color color);
    void RevealPrize(int32_t index);
    void AfterReceive();
    void PayCoins(int32_t index, int32_t amount);
    void OnAdShowed(AdActionResultType result);
    void SetTrigger(int32_t parameter);
    void SetIdle(bool value);
    Engine::Ref<LotteryBox> Self() { return Engine::RefTo(this); }

    Engine::Action<> showNoThanks;
    bool bound = false;
    bool closing = false;
    // The box's scheduled tasks wait while a won prize is handed over.
    bool tasksPaused = false;
};
