#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "shell/ui/UIMessageBox.h"

namespace Vorn::UI::FROSTWELL {

// The box that announces an interstitial and stops the game (time scale 0) while it is open. Its show
// button closes it and calls the close action with true; its decline button closes it without calling
// the action. Whichever way it goes, also when it is destroyed with the whole UI, the time scale is back
// at 1. Opened by the game's ad manager before an inactivity or back-from-background interstitial.
class WindowWarningInterstitial : public UIMessageBox {
public:
    // Called after the box was pushed and shown: keeps both, stops the game, sends the "show" pop-up event
    // and holds off the inactivity interstitial.
    void Init(const std::string& placement, Engine::Action<bool> onClose);

    Engine::Ref<Engine::Button> declineButton;
    Engine::Ref<Engine::Button> showAdsButton;
    Engine::Action<bool> onClose;
    // The show reason: "inactivity" or "background".
    std::string placement;

protected:
    // Wires the two buttons.
    void Start() override;
    void OnDestroy() override;

private:
    void DeclineButton_OnClick();
    void ShowAdsButton_OnClick();
    // Lets the game run again.
    void ResumeTime();

    bool timeStopped = false;
};

}  // namespace Vorn::UI::FROSTWELL
