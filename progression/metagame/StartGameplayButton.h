#pragma once

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "shell/animation/ButtonHelpers.h"

// The sweet shop's play button, in two looks: the common level's and the extra level's. While its jumps
// are on, the shown button jumps once every jumpPeriod seconds of wall-clock time unless it is held.
class StartGameplayButton : public Engine::Behaviour {
public:
    static constexpr const char* PRESSED_ANIMATION_NAME = "Pressed";
    static constexpr const char* JUMP_ANIMATION_NAME = "Jump";

    // Shows the common button when needCommonButton, else the extra-level one; a click runs onClick.
    void Init(bool needCommonButton, Engine::Action<> onClick);
    // 0 shows the common button, 1 the extra one; nothing when it is the current one.
    void SetButtons(int32_t but);

    bool JumpsEnable() const { return jumpsEnable; }
    void SetJumpsEnable(bool value) { jumpsEnable = value; }

    float jumpPeriod = 3.0f;
    Engine::Ref<CustomButton> ButtonStartCommonLevel;
    Engine::Ref<CustomButton> ButtonStartExtraLevel;
    Engine::Ref<Engine::Animator> animatorCommon;
    Engine::Ref<Engine::Animator> animatorExtra;
    bool commonButtonPressed = false;
    bool extraButtonPressed = false;
    int32_t currentButton = -1;
    Engine::DateTime lastJumpTime;
    Engine::Action<> onClick;
    bool buttonCommonJumpCached = false;
    bool buttonExtraJumpCached = false;

protected:
    void Awake() override;
    void Update() override;

private:
    void Wire(const Engine::Ref<CustomButton>& button, const Engine::Ref<Engine::Animator>& animator,
              bool StartGameplayButton::*pressed);
    static void WriteJump(const Engine::Ref<Engine::Animator>& animator, bool value, bool& cached);

    bool jumpsEnable = true;
};
