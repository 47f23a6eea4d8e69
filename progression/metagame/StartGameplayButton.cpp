/*
 * Switches between two button looks, forwards their clicks to one action and drives their
 * animators' Pressed and Jump flags. Awake finds the animators and wires the pointer events; Init
 * then picks the look and stores the click action. Update raises Jump for a single frame per
 * period, using the pressed flags that the wired handlers keep.
 */
#include "progression/metagame/StartGameplayButton.h"

#include "engine/core/Clock.h"

namespace {

bool Shown(const Engine::Ref<CustomButton>& button) {
    return button && button->gameObject().activeSelf();
}

}  // namespace

void StartGameplayButton::Awake() {
    if (ButtonStartCommonLevel) {
        animatorCommon = ButtonStartCommonLevel->GetComponent<Engine::Animator>();
    }
    if (ButtonStartExtraLevel) {
        animatorExtra = ButtonStartExtraLevel->GetComponent<Engine::Animator>();
    }
    // The handlers copy the animator reference, so both animators must be looked up before wiring.
    Wire(ButtonStartCommonLevel, animatorCommon, &StartGameplayButton::commonButtonPressed);
    Wire(ButtonStartExtraLevel, animatorExtra, &StartGameplayButton::extraButtonPressed);
    lastJumpTime = Engine::Clock::UtcNow();
}

void StartGameplayButton::Wire(const Engine::Ref<CustomButton>& button, const Engine::Ref<Engine::Animator>& animator,
                               bool StartGameplayButton::*pressed) {
    if (!button) {
        return;
    }
    const auto self = Engine::RefTo(this);
    // One handler serves both buttons: the member pointer selects which pressed flag it writes.
    const auto press = [self, animator, pressed](bool down) {
        if (!self) {
            return;
        }
        (*self).*pressed = down;
        if (animator) {
            animator->SetBool(PRESSED_ANIMATION_NAME, down);
        }
    };
    button->PointerDown.Add([press] { press(true); });
    button->PointerUp.Add([press] { press(false); });
    button->onClick.Add([self] {
        if (self && self->onClick) {
            self->onClick();
        }
    });
}

void StartGameplayButton::Init(bool needCommonButton, Engine::Action<> click) {
    SetButtons(needCommonButton ? 0 : 1);
    onClick = std::move(click);
}

void StartGameplayButton::SetButtons(int32_t but) {
    // currentButton starts at -1, so the first call with 0 or 1 takes effect.
    if (but == currentButton) {
        return;
    }
    currentButton = but;
    if (ButtonStartCommonLevel) {
        ButtonStartCommonLevel->gameObject().SetActive(but == 0);
    }
    if (ButtonStartExtraLevel) {
        ButtonStartExtraLevel->gameObject().SetActive(but == 1);
    }
}

void StartGameplayButton::WriteJump(const Engine::Ref<Engine::Animator>& animator, bool value, bool& cached) {
    // The animator is touched only on a change, not on every frame.
    if (value == cached) {
        return;
    }
    cached = value;
    if (animator) {
        animator->SetBool(JUMP_ANIMATION_NAME, value);
    }
}

void StartGameplayButton::Update() {
    // Both start false, so a jump raised in one Update is cleared by the next: with a period of 3,
    // a frame at 3.01 s sets Jump and the following frame resets it.
    bool commonJump = false;
    bool extraJump = false;
    const Engine::DateTime now = Engine::Clock::UtcNow();
    if ((now - lastJumpTime).TotalSeconds() > jumpPeriod) {
        // The clock restarts even when jumps are off or the button is held, so a missed jump is
        // not made up later.
        lastJumpTime = now;
        if (jumpsEnable) {
            commonJump = Shown(ButtonStartCommonLevel) && !commonButtonPressed;
            extraJump = Shown(ButtonStartExtraLevel) && !extraButtonPressed;
        }
    }
    WriteJump(animatorCommon, commonJump, buttonCommonJumpCached);
    WriteJump(animatorExtra, extraJump, buttonExtraJumpCached);
}
