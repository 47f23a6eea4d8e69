#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/resources/AnimationCurve.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/contracts/AdActionResultType.h"
#include "shell/ui/RewardBoxFaces.h"
#include "shell/ui/UIMessageBox.h"
#include "shell/video/VideoButton.h"

// The piggy bank: its balance against the maximum, and the payout of a full piggy bank, once through the
// get button or multiplied for a rewarded video. In video-only mode the video pays the balance once and
// the get button (captioned "OK") only closes the box. A payout empties the bar, bounces the piggy and
// throws confetti, then the box closes behind the overlay and runs onHide.
class CoinsPiggyBox : public UIMessageBox, public ICoinsPiggyBox {
public:
    using AdActionResultType = Modules::General::Abstraction::AdActionResultType;

    static constexpr const char* kPlacement = "coins_piggy_box";

    void Init(Engine::Action<> onHide) override;
    void UpdateProgress();
    std::shared_ptr<Engine::Tween> PiggyIdleBounceAnimation(float duration);
    void CloseSelfWithDelay(float delay);
    void CloseSelf();
    std::shared_ptr<Engine::Sequence> RewardAnimation();
    std::shared_ptr<Engine::Tween> PiggyCoinsReactionAnimation();
    std::shared_ptr<Engine::Tween> ProgressBarAnimation();
    std::shared_ptr<Engine::Sequence> BigConfetti();
    void GetButton_OnClick();
    void VideoButton_OnClick();
    void RewardedVideo_OnShown(AdActionResultType result);
    void CloseButton_OnClick();

    // 1 in video-only mode, else the balance's video multiplier.
    int32_t VideoRewardMultiplier() const;
    bool IsCoinsBoxFull() const;

    Engine::Ref<Engine::Button> getButton;
    Engine::Ref<Engine::Text> getButtonLabel;
    Engine::Ref<VideoButton> videoButton;
    Engine::Ref<Engine::Text> videoButtonLabel;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Image> piggyIcon;
    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::Text> progressLabel;
    Engine::Ref<Engine::Transform> coinsRoot;
    Engine::Ref<Engine::ParticleSystem> confetti;
    Engine::Ref<Engine::ParticleSystem> chillConfetti;
    std::vector<Engine::Ref<Engine::ParticleSystem>> bigConfetti;
    float progressBarMax = 1.0f;
    float closingDelay = 0.5f;
    Engine::AnimationCurve progressCurve;
    float progressDuration = 0.5f;
    float bigConfettiDelay = 0.2f;
    float afterBigConfettiDelay = 0.3f;
    Engine::AnimationCurve idleBounceCurve;
    float idleBounceDuration = 1.0f;
    float idleIntensiveBounceDuration = 1.5f;
    float idleBounceTarget = 1.1f;
    float piggyCoinsBounceDuration = 0.2f;
    float piggyCoinsBounceTarget = 1.2f;
    Engine::Ref<Engine::Transform> weakShine;
    Engine::Ref<Engine::Transform> strongShine;
    Engine::Action<> onHide;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static bool IsRewardOnlyForVideo();
    static int32_t MaxAmount();
    void SetPayoutButtonsEnabled(bool enabled);
    // The payout went through: the animation, then the close after closingDelay.
    void PlayPayout();
    Engine::Ref<CoinsPiggyBox> Self() { return Engine::RefTo(this); }

    Engine::EventToken closeClick;
    Engine::EventToken getClick;
    bool closing = false;
};
