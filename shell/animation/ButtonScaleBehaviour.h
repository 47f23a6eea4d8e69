#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"

// One scaling step of a button: the local scale to reach, over how long, with which easing.
class ScaleData : public Engine::ScriptableObject {
public:
    Engine::Ease ease = Engine::Ease::Linear;
    float duration = 0.0f;
    Engine::Vector3 scale;
};

// Scales the button it sits on while it is pressed and released, and, when allowed, keeps it gently pulsing
// while idle. Every tween targets the button, so that all of them can be completed and removed at once;
// none outlives the component being disabled or destroyed.
class ButtonScaleBehaviour : public Engine::Behaviour,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler,
                             public Engine::IPointerExitHandler {
public:
    enum class ButtonScaleState : int32_t {
        None = 0,
        AnimatingPointerDown = 1,
        AnimatingPointerUp = 2,
        AnimatingIdle = 3
    };

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;

    // The setters act only on a change, and then re-evaluate the idle animation.
    [[nodiscard]] bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value);
    [[nodiscard]] bool IsIdleBlocked() const { return isIdleBlocked; }
    void SetIsIdleBlocked(bool value);

    // There is a button, the behaviour is enabled, and the button is interactable unless that does not
    // matter.
    [[nodiscard]] bool InteractionActive() const;
    // Starts the idle pulse when it is allowed and no press tween runs; otherwise stops the button's tweens
    // where they should not run. A pulse that already runs is kept.
    void UpdateIdleAnimation();

    [[nodiscard]] ButtonScaleState CurrentState() const { return currentState; }

    bool disableIfNotInteractable = true;
    Engine::Ref<ScaleData> pointerDownScaleData;
    Engine::Ref<ScaleData> pointerUpScaleData;
    Engine::Ref<ScaleData> scaleUpIdleData;
    Engine::Ref<ScaleData> scaleDownIdleData;
    bool enableIdleAnimation = false;
    Engine::Ref<Engine::Button> button;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A press or release tween to `data` in `state`; its end runs onDone.
    void PlayPressTween(const ScaleData& data, ButtonScaleState state, void (*onDone)(ButtonScaleBehaviour&));
    // Completes and removes every tween of the button; their end callbacks do not act meanwhile.
    void CompleteTweens();
    [[nodiscard]] bool PressTweenRunning() const;

    ButtonScaleState currentState = ButtonScaleState::None;
    bool lastInteractableCheck = false;
    bool isIdleBlocked = false;
    bool isEnabled = true;
    // Set while CompleteTweens runs, so that a completed release tween does not start the idle pulse.
    bool completingTweens = false;
    std::weak_ptr<Engine::Tween> idleLoop;
};
