#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "shell/ui/UIMessageBox.h"

// A message box that any tap dismisses: the primary pointer released anywhere closes it.
class InfoBox : public UIMessageBox {
public:
    // Shows the translated description; a text without a translation is shown unchanged.
    void Init(const std::string& description);

    Engine::Ref<Engine::Text> text;

protected:
    void Update() override;
};
