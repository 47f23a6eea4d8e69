#pragma once

#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/contracts/AdActionResultType.h"
#include "progression/rewards/ChestParts.h"
#include "progression/rewards/TweenAnimation.h"
#include "shell/content/ContentAsset.h"
#include "shell/rooms/MetagameRoomContext.h"
#include "shell/ui/RewardBoxFaces.h"
#include "shell/ui/UIMessageBox.h"
#include "shell/video/VideoButton.h"

// One closed chest with one content prize after a won level. A free chest opens with a plain button;
// otherwise it opens for a rewarded video, and a no-thanks button fades in after a short delay. The first
// single chest the player ever sees shows a bubble with the prize and leaves "ShowBubbleIconFirstTime" in
// the preferences store, which is how the result road knows the free chest was given.
class SingleChestBox : public UIMessageBox, public ISingleChestBox {
public:
    using AdActionResultType = Modules::General::Abstraction::AdActionResultType;

    static constexpr const char* kPlacement = "single_chest";
    static constexpr float kRevealDelay = 1.0f;

    void OnCreate() override;
    void Init(Engine::Ref<ContentAsset> asset, std::shared_ptr<MetagameRoomContext> context, bool isFree) override;

    void ShowBubbleIconFirstTime();
    void OpenChest();
    void ReceivePrizeAndClose();
    void NoThanksButtonAppearance();
    void VideoButton_OnClick();

    std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystems;
    Engine::Ref<TweenAnimation> _shineAnimation;
    Engine::Ref<VideoButton> _openForAd;
    Engine::Ref<Engine::Button> _freeOpenButton;
    Engine::Ref<Engine::Button> _noThanks;
    Engine::Ref<Engine::CanvasGroup> _noThanksGroup;
    Engine::Ref<Engine::GameObject> _askPanel;
    Engine::Ref<Engine::GameObject> _rewardPanel;
    Engine::Ref<Engine::Button> _get;
    Engine::Ref<Engine::GameObject> _chest;
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<TweenAnimation> _iconIdleAnimation;
    Engine::Ref<Safe> _safe;
    Engine::Ref<Engine::GameObject> bubblePlate;
    Engine::Ref<Engine::Image> bubbleIcon;
    float _noThanksDelay = 1.0f;
    float _noThanksFadeDuration = 0.3f;
    Engine::AnimationCurve _shineScaleCurve;
    float _shineScaleDuration = 0.3f;
    float _shineScaleDelay = 0.0f;
    Engine::AnimationCurve _iconJumpCurve;
    float _iconFirstJumpOffset = 100.0f;
    float _iconSecondJumpOffset = 50.0f;
    float _iconFirstJumpDuration = 0.4f;
    float _iconSecondJumpDuration = 0.4f;
    float _iconJumpDelay = 0.1f;
    float _iconScaleDuration = 0.1f;
    Engine::Ref<ContentAsset> _prize;
    std::shared_ptr<MetagameRoomContext> mrContext;

protected:
    void OnDestroy() override;

private:
    void Decline();
    void Reveal();
    void OnAdShowed(AdActionResultType result);
    // Covers the screen, then closes the box and uncovers it.
    void CloseBehindOverlay();
    Engine::Ref<SingleChestBox> Self() { return Engine::RefTo(this); }

    Engine::Action<> noThanksAppearance;
    bool opening = false;
    bool closing = false;
};
