/*
 * Shows the result window of a level and lets one press on OK lead out of it.
 * UIMessages::ShowLevelResultFailBox creates the box, has Init store the close callback and puts
 * the box on the message stack. OnEnable and OnDisable tie the button to the box for as long as it
 * is enabled. The press then runs a chain: click sound, interstitial request, AfterResult_OnShown,
 * transition overlay, close, callback.
 */
#include "gameplay/finish/LevelResultFailBox.h"

#include <utility>

#include "engine/core/Log.h"
#include "framework/contracts/AdModule.h"
#include "framework/contracts/IAdvertisingManager.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/env/Env.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/ui/UIOverlay.h"

namespace {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;

constexpr const char* kBeforeResultPlacement = "BeforeResult";
constexpr const char* kAfterResultPlacement = "AfterResult";

// Requests an interstitial; without an ad manager the callback gets NotAvailable at once.
void ShowInterstitial(const char* placement, Engine::Action<AdActionResultType> callback) {
    const auto manager = Modules::Advertising::AdvertisingManagerFrostwell::RegisteredManager();
    if (manager == nullptr) {
        Engine::Log::Warning(std::string("LevelResultFailBox: no ad manager is registered for ") + placement);
        callback(AdActionResultType::NotAvailable);
        return;
    }
    manager->TryShowAdByModule(AdModule::Interstitial, placement, std::move(callback));
}

}  // namespace

Engine::Ref<LevelResultFailBox> UIMessages::ShowLevelResultFailBox(Engine::Action<> onClose) {
    const Engine::Ref<LevelResultFailBox> box = CreateMessageBox<LevelResultFailBox>();
    if (!box) {
        return {};
    }
    // Init comes before the stack, so the callback is already stored when the box is put on show.
    box->Init(std::move(onClose));
    AddMessageBoxToStack(box);
    return box;
}

void LevelResultFailBox::Init(Engine::Action<> closeAction) {
    // The empty callback means nothing waits for this first ad; the box goes on whatever its
    // outcome.
    ShowInterstitial(kBeforeResultPlacement, {});
    onClose = std::move(closeAction);
}

void LevelResultFailBox::OnEnable() {
    // The token doubles as the "subscribed" mark: a second enable without a disable adds no second
    // handler, which would otherwise handle each tap twice.
    if (okButton && !okToken) {
        okToken = okButton->onClick.Add([self = Engine::RefTo(this)] {
            if (self) {
                self->OkButton_OnClick();
            }
        });
    }
}

void LevelResultFailBox::OnDisable() {
    if (okButton && okToken) {
        okButton->onClick.Remove(okToken);
    }
    okToken = {};
}

void LevelResultFailBox::OkButton_OnClick() {
    if (okPressed) {
        return;
    }
    // Raised before the ad request, because without an ad manager the request calls back inside
    // the call itself and the box may already be closing when it returns.
    okPressed = true;
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->Sound()) {
        env->Sound()->PlaySound(AudioKeys::UI::Click, false);
    }
    // The ad's result is ignored on purpose of flow: shown, failed or not available, the box moves
    // on to closing.
    ShowInterstitial(kAfterResultPlacement, [self = Engine::RefTo(this)](AdActionResultType) {
        if (self) {
            self->AfterResult_OnShown();
        }
    });
    // The level did reach its finish, so the window reports "win" even without stars.
    if (env) {
        env->SendResultWindow("win", "close", 0, 0);
    }
}

void LevelResultFailBox::AfterResult_OnShown() {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env || !env->UI()) {
        Engine::Log::Error("LevelResultFailBox: the game's UI is gone; the box closes without its overlay");
        // The callback is moved out before Close, so it runs once at most and no longer depends on
        // the box's own member.
        const Engine::Action<> action = std::exchange(onClose, {});
        Close();
        action();
        return;
    }
    env->UI()->Overlay().Set(Engine::RefTo(this), UIOverlay::TransitionColor,
                             [self = Engine::RefTo(this)](const UIOverlay::OverlayInstancePtr& overlay) {
                                 if (self) {
                                     const Engine::Action<> action = std::exchange(self->onClose, {});
                                     self->Close();
                                     action();
                                 }
                                 overlay->Close();
                             });
}
