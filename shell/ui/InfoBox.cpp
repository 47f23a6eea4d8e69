/*
 * Fills the text, if one is assigned, and polls for the pointer release every frame.
 */
#include "shell/ui/InfoBox.h"

#include "engine/runtime/Input.h"
#include "shell/vorn/ExtensionsBase.h"

void InfoBox::Init(const std::string& description) {
    if (text) {
        text->SetText(Vorn::ExtensionsBase::Translate(description));
    }
}

void InfoBox::Update() {
    if (Engine::Input::GetMouseButtonUp(0)) {
        Close();
    }
}
