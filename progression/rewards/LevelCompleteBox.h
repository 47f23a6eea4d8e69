#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/advertising/AdContractData.h"
#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/contracts/AdActionResultType.h"
#include "progression/rewards/CoinsFlightController.h"
#include "shell/animation/ButtonScaleBehaviour.h"
#include "shell/configs/CreamAbTestData.h"
#include "shell/rooms/MetagameRoomContext.h"
#include "shell/ui/ResultBoxes.h"
#include "shell/ui/UIMessageBox.h"
#include "shell/video/VideoButton.h"

// The result box of a level won with at least one star, in two stages: the stars fly one by one into the
// player's stars (three more for a rewarded video), then the level's coins are paid (multiplied for a
// video). Interstitials run before it shows and after it is done; with three keys the nine chests follow.
// The level's stars and coins are kept as a pending reward before the animations, so a kill of the game
// in the middle loses none of them.
class LevelCompleteBox : public UIMessageBox, public ILevelCompleteBox {
public:
    using LevelCompleteBoxType = ILevelCompleteBox::LevelCompleteBoxType;
    enum class LevelCompleteBoxState : int32_t { Bucks = 0, Stars = 1 };
    using ShowingAdsState = Modules::General::Abstraction::RewardedVideoShowingAdsState;
    using AdResult = Modules::General::Abstraction::AdActionResultType;

    struct LevelCompleteStar {
        Engine::Ref<Engine::Image> back;
        Engine::Ref<Engine::Image> icon;
        Engine::Ref<Engine::ParticleSystem> particle;
    };

    void OnCreate() override;
    void Init(int32_t starsCount, int32_t moneyCount, std::shared_ptr<MetagameRoomContext> context,
              LevelCompleteBoxType type, Engine::Action<std::shared_ptr<MetagameRoomContext>> hide) override;

    ShowingAdsState ShowAdsState() const;
    int32_t BucksMultiplier() const;
    int32_t StarsForNextShape() const;
    std::string VideoPlacement() const;

    void MoveNext();
    void MultiplyReward();
    void UpdateBucksReward();
    void UpdateVideoButton();
    void UpdateColorScheme();
    void UpdateConfiguration(LevelCompleteBoxState next);
    void DisableAllConfigurations();
    void EnableStarsConfiguration();
    void EnableBucksConfiguration();
    void ResetStarsConfiguration();
    void ResetBucksConfiguration();
    // Both stages' reset: the video and decline buttons hidden and not interactable, the stage's root
    // (the stars' shape progress or the coins' reward) scaled to 0.
    void ResetConfiguration(const Engine::Ref<Engine::Transform>& stageRoot);
    void UpdateFontColors(Engine::Color color);

    std::shared_ptr<Engine::Sequence> HeaderAnimation();
    std::shared_ptr<Engine::Sequence> ShowAnimation();
    std::shared_ptr<Engine::Sequence> StarsAnimation();
    std::shared_ptr<Engine::Sequence> StarsConfigurationAnimation(bool isStarsBonusesEnabled);
    std::shared_ptr<Engine::Sequence> BucksConfigurationAnimation(bool isCoinsBonusesEnabled);
    std::shared_ptr<Engine::Sequence> BonusStarsAnimation();

    void GoToNextState(Engine::Action<std::shared_ptr<MetagameRoomContext>> callback);
    void GoToMetagame(Engine::Action<std::shared_ptr<MetagameRoomContext>> callback);

    void VideoButton_OnClick();
    void RewardedVideo_OnShown(AdResult result);
    void NoThanksButton_OnClick();
    void Inventory_OnShapeReceived(const std::string& shapeName);

    std::vector<Engine::Ref<Engine::Transform>> bucksConfigObjects;
    std::vector<Engine::Ref<Engine::Transform>> starsConfigObjects;
    std::vector<LevelCompleteStar> stars;
    std::vector<Engine::Ref<Engine::ParticleSystem>> confettiParticles;
    Engine::Ref<Engine::ParticleSystem> transitionalConfetti;
    Engine::Ref<Engine::Transform> headerLabelRoot;
    Engine::Ref<VideoButton> videoButton;
    Engine::Ref<Engine::Image> videoButtonBack;
    Engine::Ref<ButtonScaleBehaviour> videoButtonScaleBehaviour;
    Engine::Ref<Engine::Text> noThanksLabel;
    Engine::Ref<Engine::Button> noThanksButton;
    Engine::Ref<Engine::CanvasGroup> noThanksCanvasGroup;
    Engine::Ref<Engine::Image> noThanksImage;
    Engine::Ref<Engine::Image> headerImage;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Sprite> freeVideoButtonBack;
    Engine::Color defaultHeaderColor = Engine::Color::white();
    Engine::Color defaultBackColor = Engine::Color::white();
    Engine::Ref<Engine::Sprite> defaultVideoButtonBack;
    Engine::Color extraHeaderColor = Engine::Color::white();
    Engine::Color extraBackColor = Engine::Color::white();
    Engine::Ref<Engine::Sprite> extraVideoButtonBack;
    Engine::Ref<Engine::Text> bucksRewardText;
    Engine::Ref<Engine::Text> bucksVideoRewardText;
    Engine::Ref<Engine::Transform> bucksIconRoot;
    Engine::Ref<Engine::Transform> rewardRoot;
    Engine::Ref<Engine::Transform> videoButtonBucksConfig;
    Engine::Ref<Engine::Text> bucksFreeRewardText;
    Engine::Ref<Engine::Transform> freeButtonBucksConfig;
    Engine::Ref<Engine::Transform> shapeProgressRoot;
    Engine::Ref<Engine::Transform> videoButtonStarsConfig;
    Engine::Ref<Engine::Transform> videoButtonStarsIconRoot;
    Engine::Ref<CoinsFlightController> starsFlightController;
    float initialAnimationDelay = 0.5f;
    Engine::AnimationCurve starsScaleCurve;
    Engine::AnimationCurve scaleAnimationCurve;
    float starsAnimationDuration = 0.25f;
    float starsAnimationTimeOffset = 0.1f;
    float starsAppearanceDelay = 1.5f;
    float baseElementAnimationDuration = 0.2f;
    float baseElementAnimationTimeOffset = 0.2f;
    float progressAnimationStarsTimeOffset = 0.25f;
    float noThanksButtonDelay = 1.0f;
    float claimDelay = 0.25f;
    float autoCloseDelay = 0.25f;
    float confettiDelay = 0.2f;
    std::vector<Engine::Ref<Engine::Text>> _texts;

    LevelCompleteBoxType currentType = LevelCompleteBoxType::Default;
    LevelCompleteBoxState currentState = LevelCompleteBoxState::Stars;
    Engine::Action<std::shared_ptr<MetagameRoomContext>> onHide;
    int32_t bucksReward = 0;
    int32_t starsReward = 0;
    int32_t bonusStarsReward = 0;
    int32_t bonusBucksReward = 0;
    bool sawAdsBeforeResults = false;
    CreamAbTestData abTestData;
    std::shared_ptr<MetagameRoomContext> mrContext;
    ShowingAdsState coinsAdsState = ShowingAdsState::None;
    ShowingAdsState starsAdsState = ShowingAdsState::None;
    Engine::Vector3 initialNoThanksButtonPosition;
    Engine::Color completionFontColor = Engine::Color::white();
    bool chestsShow = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A sequence of this box: targets the box, is killed when done, and is known for pausing.
    std::shared_ptr<Engine::Sequence> NewSequence();
    // Shows the video and decline buttons, captioned and placed for the stage's ad state.
    void ArrangeButtons(ShowingAdsState adsState);
    // Flies one star from `from` and credits it when it lands.
    void FlyStar(const Engine::Ref<Engine::Transform>& from, bool levelStar);
    // Pays `amount` coins from the coin icon; `landed` runs once the counters have shown them.
    void PayCoins(int32_t amount, Engine::Action<> landed);
    void AfterDelay(float seconds, Engine::Action<> action);
    Engine::Ref<LevelCompleteBox> Self() { return Engine::RefTo(this); }

    std::vector<std::weak_ptr<Engine::Tween>> ownTweens;
    Engine::EventToken declineToken;
    Engine::EventToken shapeToken;
    // The end road runs once, however many ways lead to it.
    bool leaving = false;
    int32_t landedStars = 0;
};
