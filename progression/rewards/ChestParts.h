#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/animation/AnimatorHelpers.h"
#include "shell/vorn/BehaviourBase.h"

// The animated body of a chest.
class Safe : public Vorn::BehaviourBase {
public:
    static constexpr const char* OpenTrigger = "Open";

    void Open();

    Engine::Ref<Engine::Animator> chestAnimator;
};

// One chest of a chest box: its body, what it reveals (coins or the best prize) and its button.
class ChestItem : public Vorn::BehaviourBase {
public:
    // Opens the chest on coins: at 1 s confetti, at 1.8 s onAnimationOpened and the amount shows.
    void Open(int32_t coins, Engine::Action<> onAnimationOpened);
    // Opens the chest on the best prize: at 1 s confetti, onAnimationOpened and the prize shows.
    void Open(const Engine::Ref<Engine::Sprite>& prize, Engine::Action<> onAnimationOpened);
    // Keeps the button off until the chest's animation relay reports its next event.
    void TurnOffButtonUntilAnimationEvent();

    // The point from which won coins fly.
    Engine::Ref<Engine::Transform> CoinsRoot() const;
    const Engine::Ref<::Safe>& Safe() const { return _safe; }

    static constexpr float kConfettiDelay = 1.0f;
    static constexpr float kCoinsDelay = 1.8f;

    Engine::Ref<AnimationEventsListener> animationEventsListener;
    Engine::Ref<::Safe> _safe;
    Engine::Ref<Engine::Image> _prizeIcon;
    Engine::Ref<Engine::Text> _coinsAmount;
    Engine::Ref<Engine::Image> coinsImage;
    Engine::Ref<Engine::ParticleSystem> confetti;
    Engine::Ref<Engine::Button> Button;

private:
    // Sound, button off, the body's open trigger.
    void BeginOpening();
};

// The key icons of the nine-chests box: they grow in one after another and shrink last-first.
class CakesPanel : public Vorn::BehaviourBase {
public:
    void Show(Engine::Action<> callback);
    void Hide(Engine::Action<> callback);
    void Reset();
    void ResetCakes();
    // Spends one key from the inventory and shrinks the last icon; false when there is no key.
    bool TrySpendCake();
    bool TryHideLastCake();
    static std::string_view CakeScaleUpSoundKey(int32_t index);

    std::shared_ptr<Engine::Tween> ShowAnimation();
    std::shared_ptr<Engine::Tween> HideAnimation();
    std::shared_ptr<Engine::Tween> CakesShowingAnimation();
    std::shared_ptr<Engine::Tween> CakesHidingAnimation();
    std::shared_ptr<Engine::Tween> CakeScaleUpAnimation(const Engine::Ref<Engine::Image>& cake);
    std::shared_ptr<Engine::Tween> CakeScaleDownAnimation(const Engine::Ref<Engine::Image>& cake);
    std::shared_ptr<Engine::Tween> FadeInAnimation();
    std::shared_ptr<Engine::Tween> FadeOutAnimation();

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    std::vector<Engine::Ref<Engine::Image>> cakesIcons;
    std::vector<Engine::Ref<Engine::ParticleSystem>> cakesEffects;
    Engine::AnimationCurve cakeScaleUpCurve;
    float cakeScaleUpDuration = 0.3f;
    Engine::AnimationCurve cakeScaleDownCurve;
    float cakeScaleDownDuration = 0.3f;
    float cakesTimeOffset = 0.1f;
    Engine::AnimationCurve fadeInCurve;
    float fadeInDuration = 0.15f;
    Engine::AnimationCurve fadeOutCurve;
    float fadeOutDuration = 0.15f;
    int32_t activeCakesCount = 0;

protected:
    void OnDestroy() override;
};
