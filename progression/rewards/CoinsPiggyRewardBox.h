/*
 * Declares a box whose flow is split into small builders, which return a tween or sequence, and
 * completion handlers, which move the flow on. Init is the entry point; ShowAnimation joins the
 * builders, and the handlers book the reward and choose how to leave. Durations are read while a
 * sequence is being built, so changing one later does not affect a sequence that is already
 * running.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ui/RewardBoxFaces.h"
#include "shell/ui/UIMessageBox.h"

// The periodic top-up of the piggy bank: coins appear one after another and fly into the piggy, the
// top-up is added (clamped at the maximum) and its date stored. When the top-up filled the piggy bank the
// piggy-bank box opens over it; otherwise the piggy shrinks away and the box closes by itself.
class CoinsPiggyRewardBox : public UIMessageBox, public ICoinsPiggyRewardBox {
public:
    void Init(Engine::Action<> onHide) override;
    void ResetElements();
    std::shared_ptr<Engine::Sequence> ShowAnimation();
    void ShowAnimation_OnComplete();
    std::shared_ptr<Engine::Sequence> HideAnimation(float delay);
    void HideAnimation_OnComplete();
    void CloseSelf();
    void CoinsFlightAnimation_OnComplete();
    void TryStartBigConfetti();
    static std::string_view CoinScaleUpSoundKey(int32_t index);
    static std::string_view CoinFlightSoundKey(int32_t index);

    std::shared_ptr<Engine::Tween> BackgroundFadeInAnimation();
    std::shared_ptr<Engine::Tween> BackgroundFadeOutAnimation();
    std::shared_ptr<Engine::Tween> PiggyScaleUpAnimation();
    std::shared_ptr<Engine::Tween> GlowScaleUpAnimation();
    std::shared_ptr<Engine::Tween> PiggyScaleDownAnimation();
    std::shared_ptr<Engine::Tween> GlowScaleDownAnimation();
    std::shared_ptr<Engine::Sequence> CoinsScaleUpAnimation();
    std::shared_ptr<Engine::Tween> CoinScaleUpAnimation(Engine::Transform& coin);
    std::shared_ptr<Engine::Sequence> CoinsFlightAnimation();
    std::shared_ptr<Engine::Tween> CoinFlightAnimation(Engine::Transform& coin);
    std::shared_ptr<Engine::Tween> CoinFlightMoveAnimation(Engine::Transform& coin);
    std::shared_ptr<Engine::Tween> CoinFlightScaleDownAnimation(Engine::Transform& coin);
    std::shared_ptr<Engine::Tween> PiggyBounceAnimation();
    std::shared_ptr<Engine::Sequence> RewardLabelAnimation();
    std::shared_ptr<Engine::Tween> RewardLabelScaleUpAnimation();
    std::shared_ptr<Engine::Tween> RewardLabelScaleDownAnimation();

    // Order matters: the index sets a coin's start time and its sounds. Empty slots are skipped.
    std::vector<Engine::Ref<Engine::Transform>> coins;
    Engine::Ref<Engine::Transform> glow;
    Engine::Ref<Engine::Transform> coinsTarget;
    Engine::Ref<Engine::Image> piggyIcon;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Text> rewardLabel;
    Engine::Ref<Engine::ParticleSystem> confettiEffect;
    // Played only when the top-up reaches the maximum, whereas confettiEffect plays whenever the
    // last coin lands.
    std::vector<Engine::Ref<Engine::ParticleSystem>> bigConfetti;
    // Reached from 0, which ResetElements sets.
    float backgroundTargetAlpha = 0.75f;
    Engine::AnimationCurve backgroundFadeInCurve;
    float backgroundFadeInDuration = 0.2f;
    Engine::AnimationCurve backgroundFadeOutCurve;
    float backgroundFadeOutDuration = 0.2f;
    // Pause between the end of the opening fade and scale-up and the first coin.
    float coinsAppearanceDelay = 0.15f;
    // Shared by the pop-up and the flight, so the coins leave in the same rhythm in which they
    // appeared.
    float coinsAppearanceTimeOffset = 0.1f;
    Engine::AnimationCurve coinsScaleUpCurve;
    float coinsScaleUpDuration = 0.2f;
    float coinsFlightDuration = 0.5f;
    Engine::AnimationCurve piggyScaleUpCurve;
    // Also times the glow, which grows together with the piggy.
    float piggyScaleUpDuration = 0.3f;
    Engine::AnimationCurve piggyScaleDownCurve;
    float piggyScaleDownDuration = 0.3f;
    Engine::AnimationCurve piggyBounceCurve;
    float piggyBounceTargetScale = 1.2f;
    // Covers the way up and the way back together, not each of them.
    float piggyBounceDuration = 0.2f;
    Engine::AnimationCurve rewardLabelScaleUpCurve;
    float rewardLabelScaleUpDuration = 1.0f;
    Engine::AnimationCurve rewardLabelScaleDownCurve;
    float rewardLabelScaleDownDuration = 0.3f;
    // Used on both ways out: before the piggy shrinks, and before the screen is covered when the
    // piggy bank is full.
    float hideDelay = 0.3f;
    // Stored by Init and may be empty; CloseAndHide tests it before the call.
    Engine::Action<> onHide;

protected:
    void OnDestroy() override;

private:
    static int32_t PeriodicReward();
    static int32_t MaxAmount();
    static int32_t Balance();
    // Closes the box and runs onHide, once.
    void CloseAndHide();
    Engine::Ref<CoinsPiggyRewardBox> Self() { return Engine::RefTo(this); }

    // Set by CloseAndHide and not cleared by Init, so one box object serves a single showing.
    bool closed = false;
};
