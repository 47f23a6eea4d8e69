#pragma once

#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/ui/UIMessageBox.h"

// A generic question box with a caption, a text and up to two buttons.
class UIMessageBoxTwoButtons : public UIMessageBox {
public:
    // Texts are shown as given (no translation). A button without an action is hidden; a click plays
    // "ClickButtons", closes the box (its close chain runs) and then runs the button's action.
    void Init(const std::string& caption, const std::string& text,
              const std::optional<std::string>& button1Text, Engine::Action<> onButton1ClickAction,
              const std::optional<std::string>& button2Text, Engine::Action<> onButton2ClickAction);

    Engine::Ref<Engine::Text> caption;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Button> button1;
    Engine::Ref<Engine::Text> button1Caption;
    Engine::Ref<Engine::Button> button2;
    Engine::Ref<Engine::Text> button2Caption;

private:
    void SetUpButton(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::Text>& label,
                     const std::optional<std::string>& buttonText, Engine::Action<> onClick);
};
