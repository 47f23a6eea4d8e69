/*
 * Carries a reward from Show to the answer of a rewarded video. Show stores the action and enables
 * the button; a tap hides the bubble and hands the ad manager a handler; the handler restarts the
 * music and then either runs the stored action or puts up the no-video box. The action waits in
 * onVideoShowed meanwhile, so another Show before the answer replaces what a success runs. The
 * callbacks hold a reference to the bubble and test it before use, as they can run later.
 */
#include "shell/video/WatchVideoBubble.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/contracts/AdModule.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/env/Env.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/ui/UIManager.h"
#include "shell/vorn/ActionUtils.h"
#include "shell/vorn/ExtensionsBase.h"

namespace {

using Modules::General::Abstraction::AdActionResultType;

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool value) {
    if (button) {
        button->SetInteractable(value);
    }
}

SoundHelper* Sound() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env ? env->Sound().get() : nullptr;
}

}  // namespace

void WatchVideoBubble::Awake() {
    if (button) {
        button->onClick.Add([self = Engine::RefTo(this)] {
            if (self) {
                self->Button_OnClick();
            }
        });
    }
    SetInteractable(button, false);
    Hide();
}

bool WatchVideoBubble::IsShowing() const {
    return gameObject().activeSelf();
}

void WatchVideoBubble::SetIsShowing(bool value) {
    gameObject().SetActive(value);
}

void WatchVideoBubble::Show(float x, float y, const Engine::Ref<Engine::Sprite>& icon,
                            const std::string& rewardName, Engine::Action<> action) {
    // The bubble moves ownTransform when the scene sets one, otherwise the transform of its own
    // object.
    Engine::Transform& own = ownTransform ? *ownTransform : transform();
    own.SetLocalPosition({x, y, own.localPosition().z});
    onVideoShowed = std::move(action);
    videoRewardName = rewardName;
    if (image) {
        image->SetSprite(icon);
        Engine::RectTransform* rect = image->rectTransform();
        const Engine::Vector2 iconSize = icon ? icon->rect().size() : Engine::Vector2();
        // The test keeps the division below from dividing by zero: without an icon the size is
        // zero and the rectangle stays as it was. With a rectangle 100 wide and an icon of 50 by
        // 80, the height becomes 100 * 80 / 50 = 160.
        if (rect != nullptr && iconSize.x > 0.0f) {
            const float width = rect->sizeDelta().x;
            rect->SetSizeDelta({width, width * iconSize.y / iconSize.x});
        }
    }
    SetInteractable(button, true);
    SetIsShowing(true);
}

void WatchVideoBubble::Hide() {
    SetIsShowing(false);
}

void WatchVideoBubble::Button_OnClick() {
    // Disabled before the request goes out, so that a second tap cannot ask for another video
    // while the first is unanswered.
    SetInteractable(button, false);
    Hide();
    // The music starts again only in RewardedVideo_OnShown, so every path from here has to end in
    // the handler.
    if (SoundHelper* sound = Sound()) {
        sound->StopMusic();
    }
    const auto handler =
        Engine::Action<AdActionResultType>([self = Engine::RefTo(this)](AdActionResultType result) {
            if (self) {
                self->RewardedVideo_OnShown(result);
            }
        });
    const auto manager = Modules::Advertising::AdvertisingManagerFrostwell::RegisteredManager();
    if (manager == nullptr) {
        Engine::Log::Error("WatchVideoBubble: no ad manager is registered");
        // Answering through the same handler restores the music and the button, as after a video
        // that failed.
        handler(AdActionResultType::NotAvailable);
        return;
    }
    manager->TryShowAdByModule(Modules::General::Abstraction::AdModule::RewardedVideo, Placement, handler);
}

void WatchVideoBubble::RewardedVideo_OnShown(AdActionResultType result) {
    // Enabled while the bubble is still hidden; after a success it stays hidden until it is shown
    // again.
    SetInteractable(button, true);
    if (SoundHelper* sound = Sound()) {
        sound->PlayMusic(AudioKeys::Music::MusicMetagame);
    }
    if (result == AdActionResultType::Success) {
        // Cleared first, so that a second success grants nothing.
        Vorn::ActionUtils::ResetAndCall(onVideoShowed, Engine::Action<>([] {}));
        return;
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env || !env->UI()) {
        Engine::Log::Error("WatchVideoBubble: the game's UI is not made yet; the no-video box is not shown");
        return;
    }
    env->UI()->Messages().ShowInfoBox(Vorn::ExtensionsBase::Translate("label_no_video"),
                                      [self = Engine::RefTo(this)] {
                                          if (self) {
                                              self->SetIsShowing(true);
                                              SetInteractable(self->button, true);
                                          }
                                      });
}
