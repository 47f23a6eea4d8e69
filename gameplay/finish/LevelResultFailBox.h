#pragma once

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "shell/ui/UIMessageBox.h"

// The box after a finished level that earned no stars: the result and an OK button, with an interstitial
// before it and one after OK. OK reports "win"/"close" at once; when the after-result interstitial has
// ended, the transition overlay covers the screen, the box closes and onClose runs. Opened only through
// UIMessages::ShowLevelResultFailBox. Main thread only.
class LevelResultFailBox : public UIMessageBox {
public:
    // Requests the "BeforeResult" interstitial and keeps onClose.
    void Init(Engine::Action<> onClose);
    // Answered once: a second tap while the after-result interstitial runs does nothing.
    void OkButton_OnClick();

    bool IsOkPressed() const { return okPressed; }

    Engine::Ref<Engine::Button> okButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AfterResult_OnShown();

    Engine::Action<> onClose;
    Engine::EventToken okToken;
    bool okPressed = false;
};
