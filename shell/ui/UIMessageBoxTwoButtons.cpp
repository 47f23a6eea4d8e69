/*
 * Fills the two-button question box and wires its buttons, with texts and actions taken as given
 * by the caller. Init adds click handlers without removing earlier ones, so it should run once for
 * each box.
 */
#include "shell/ui/UIMessageBoxTwoButtons.h"

#include "shell/env/Env.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"

void UIMessageBoxTwoButtons::Init(const std::string& captionText, const std::string& messageText,
                                  const std::optional<std::string>& button1Text,
                                  Engine::Action<> onButton1ClickAction,
                                  const std::optional<std::string>& button2Text,
                                  Engine::Action<> onButton2ClickAction) {
    if (caption) {
        caption->SetText(captionText);
    }
    if (text) {
        text->SetText(messageText);
    }
    SetUpButton(button1, button1Caption, button1Text, std::move(onButton1ClickAction));
    SetUpButton(button2, button2Caption, button2Text, std::move(onButton2ClickAction));
}

void UIMessageBoxTwoButtons::SetUpButton(const Engine::Ref<Engine::Button>& button,
                                         const Engine::Ref<Engine::Text>& label,
                                         const std::optional<std::string>& buttonText,
                                         Engine::Action<> onClick) {
    // An absent text blanks the label, so wording saved in the template does not show through.
    if (label) {
        label->SetText(buttonText.value_or(""));
    }
    if (!button) {
        return;
    }
    if (!onClick) {
        button->gameObject().SetActive(false);
        return;
    }
    // By the time the action runs, the close chain has taken a stacked box off the stack and the
    // next box of its layer is visible again; a box opened by the action then goes on top of that
    // one.
    button->onClick.Add([box = Engine::RefTo(this), onClick = std::move(onClick)] {
        if (const std::shared_ptr<Env>& env = Env::Instance(); env && env->Sound()) {
            env->Sound()->PlaySound(AudioKeys::UI::Click, false);
        }
        if (box) {
            box->Close();
        }
        onClick();
    });
}
