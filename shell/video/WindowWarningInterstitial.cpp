/*
 * Keeps the game stopped while the warning is open and passes on the player's choice. Init stops
 * time and sets timeStopped; both button handlers begin with ResumeTime, which clears the flag, so
 * OnDestroy restarts time only if neither button did. The reason given to Init is kept in
 * placement, because the later click events are sent with it too.
 */
#include "shell/video/WindowWarningInterstitial.h"

#include <utility>

#include "engine/runtime/Time.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/env/Env.h"
#include "shell/vorn/ActionUtils.h"

namespace Vorn::UI::FROSTWELL {

namespace {

constexpr const char* kPopupId = "interstitial_warning";

void SendPopup(const std::string& reason, const std::string& result) {
    if (const std::shared_ptr<Env>& env = Env::Instance()) {
        env->SendPopup(kPopupId, reason, result);
    }
}

void SetCanShowInactivityInterstitial(bool value) {
    if (const auto manager = Modules::Advertising::AdvertisingManagerFrostwell::RegisteredManager()) {
        manager->SetCanShowInactivityInterstitial(value);
    }
}

}  // namespace

void WindowWarningInterstitial::Init(const std::string& reason, Engine::Action<bool> action) {
    placement = reason;
    onClose = std::move(action);
    Engine::Time::SetTimeScale(0.0f);
    timeStopped = true;
    SendPopup(placement, "show");
    SetCanShowInactivityInterstitial(false);
}

void WindowWarningInterstitial::Start() {
    const auto bind = [this](const Engine::Ref<Engine::Button>& button,
                             void (WindowWarningInterstitial::*handler)()) {
        if (button) {
            button->onClick.Add([self = Engine::RefTo(this), handler] {
                if (self) {
                    (self.Get()->*handler)();
                }
            });
        }
    };
    bind(declineButton, &WindowWarningInterstitial::DeclineButton_OnClick);
    bind(showAdsButton, &WindowWarningInterstitial::ShowAdsButton_OnClick);
}

void WindowWarningInterstitial::OnDestroy() {
    // Closed without a button (the whole UI went): the game must not stay stopped.
    if (timeStopped) {
        ResumeTime();
    }
}

void WindowWarningInterstitial::ResumeTime() {
    // Cleared so that OnDestroy does not set the time scale again, over a value other code may
    // have chosen since the box was closed.
    timeStopped = false;
    Engine::Time::SetTimeScale(1.0f);
}

void WindowWarningInterstitial::DeclineButton_OnClick() {
    ResumeTime();
    // Dropped without a call: the opener gets no answer after a decline.
    onClose = {};
    Close();
    SendPopup(placement, "click_no_ads");
}

void WindowWarningInterstitial::ShowAdsButton_OnClick() {
    ResumeTime();
    Close();
    // Time already runs here, so the action does not start in a stopped game. The field is emptied
    // before the call, so the action cannot be run twice.
    Vorn::ActionUtils::ResetAndCall(onClose, true);
    SetCanShowInactivityInterstitial(true);
    SendPopup(placement, "click_show_ads");
}

}  // namespace Vorn::UI::FROSTWELL
