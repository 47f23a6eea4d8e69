/*
 * Runs a small state machine over a button's scale tweens: press, release and idle pulse. A
 * pointer event first completes whatever is running and then starts its own tween; the end of a
 * release tween re-evaluates the pulse. Changes to the flags or to the button's interactable state
 * lead to the same re-evaluation. Because the tweens share the button as target, one Kill call
 * ends them together.
 */
#include "shell/animation/ButtonScaleBehaviour.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

void ButtonScaleBehaviour::Awake() {
    button = GetComponent<Engine::Button>();
}

void ButtonScaleBehaviour::OnPointerDown(Engine::PointerEventData&) {
    CompleteTweens();
    if (pointerDownScaleData && InteractionActive()) {
        // The end of a press only clears the state and does not start the pulse, so a held button
        // can keep its pressed scale.
        PlayPressTween(*pointerDownScaleData, ButtonScaleState::AnimatingPointerDown,
                       [](ButtonScaleBehaviour& self) { self.currentState = ButtonScaleState::None; });
    }
}

void ButtonScaleBehaviour::OnPointerUp(Engine::PointerEventData&) {
    CompleteTweens();
    if (pointerUpScaleData && InteractionActive()) {
        PlayPressTween(*pointerUpScaleData, ButtonScaleState::AnimatingPointerUp,
                       [](ButtonScaleBehaviour& self) {
                           // The state must be cleared first, since UpdateIdleAnimation starts no
                           // pulse while a press or release is marked as running.
                           self.currentState = ButtonScaleState::None;
                           self.UpdateIdleAnimation();
                       });
    }
}

void ButtonScaleBehaviour::OnPointerExit(Engine::PointerEventData& eventData) {
    // Leaving counts as releasing, so the scale comes back even when the pointer goes up
    // elsewhere.
    OnPointerUp(eventData);
}

void ButtonScaleBehaviour::SetIsEnabled(bool value) {
    if (isEnabled == value) {
        return;
    }
    isEnabled = value;
    UpdateIdleAnimation();
}

void ButtonScaleBehaviour::SetIsIdleBlocked(bool value) {
    if (isIdleBlocked == value) {
        return;
    }
    isIdleBlocked = value;
    UpdateIdleAnimation();
}

bool ButtonScaleBehaviour::InteractionActive() const {
    return button && isEnabled && (button->interactable() || !disableIfNotInteractable);
}

void ButtonScaleBehaviour::UpdateIdleAnimation() {
    if (button) {
        lastInteractableCheck = button->interactable();
    }
    if (InteractionActive() && enableIdleAnimation && !isIdleBlocked && !PressTweenRunning() &&
        scaleUpIdleData && scaleDownIdleData) {
        // Both the state and the tween are checked: the weak pointer does not keep the pulse
        // alive, so the state alone could refer to one that has ended.
        if (const auto running = idleLoop.lock();
            currentState == ButtonScaleState::AnimatingIdle && running && running->IsActive()) {
            return;
        }
        Engine::Transform& pose = transform();
        const auto loop = Engine::Sequence::Create();
        loop->Append(Engine::DOScale(pose, scaleUpIdleData->scale, scaleUpIdleData->duration)
                         ->SetEase(scaleUpIdleData->ease));
        loop->Append(Engine::DOScale(pose, scaleDownIdleData->scale, scaleDownIdleData->duration)
                         ->SetEase(scaleDownIdleData->ease));
        // The target is set on the sequence itself, which lets CompleteTweens find it; -1 repeats
        // it without end.
        loop->SetLoops(-1, Engine::LoopType::Restart)->SetTarget(*button);
        idleLoop = loop;
        currentState = ButtonScaleState::AnimatingIdle;
        return;
    }
    // Reached when no pulse may run. With disableIfNotInteractable set, a button that stops being
    // interactable has its tweens completed here. With it unset, an enabled and unblocked
    // behaviour leaves them alone.
    if (button && !PressTweenRunning() && !(isEnabled && !disableIfNotInteractable && !isIdleBlocked)) {
        CompleteTweens();
    }
}

void ButtonScaleBehaviour::OnEnable() {
    UpdateIdleAnimation();
}

void ButtonScaleBehaviour::Update() {
    if (button && button->interactable() != lastInteractableCheck) {
        UpdateIdleAnimation();
    }
}

void ButtonScaleBehaviour::OnDisable() {
    CompleteTweens();
}

void ButtonScaleBehaviour::OnDestroy() {
    CompleteTweens();
}

void ButtonScaleBehaviour::PlayPressTween(const ScaleData& data, ButtonScaleState state,
                                          void (*onDone)(ButtonScaleBehaviour&)) {
    currentState = state;
    Engine::DOScale(transform(), data.scale, data.duration)
        ->SetEase(data.ease)
        ->SetTarget(*button)
        ->OnComplete([self = Engine::RefTo(this), onDone] {
            // An end forced by CompleteTweens is ignored here, as the caller sets the state
            // itself.
            if (self && !self->completingTweens) {
                onDone(*self);
            }
        });
}

void ButtonScaleBehaviour::CompleteTweens() {
    if (button) {
        completingTweens = true;
        Engine::Tweens::Kill(*button, true);
        completingTweens = false;
    }
    // Reset even without a button, so the state does not keep naming a tween that was ended.
    currentState = ButtonScaleState::None;
}

bool ButtonScaleBehaviour::PressTweenRunning() const {
    return currentState == ButtonScaleState::AnimatingPointerDown ||
           currentState == ButtonScaleState::AnimatingPointerUp;
}
