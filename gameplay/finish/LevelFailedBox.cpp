/*
 * Runs the choice after a failed level on three flags: isTimerEnabled, finished and closed.
 * ShowLevelFail creates the box, hands it both actions through Init and only then puts it on the
 * stack. From there Update drives the digits and the late decline button. The countdown, the
 * decline button and the ad result all lead to Finish, where the first to arrive decides and later
 * ones are ignored.
 */
#include "gameplay/finish/LevelFailedBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "framework/contracts/AdModule.h"
#include "framework/contracts/IAdvertisingManager.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/env/Env.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/vorn/ExtensionsBase.h"

namespace {

using Modules::General::Abstraction::AdModule;

constexpr const char* kContinuePlacement = "fail_continue";

void PlayClick() {
    if (const std::shared_ptr<Env>& env = Env::Instance(); env && env->Sound()) {
        env->Sound()->PlaySound(AudioKeys::UI::Click, false);
    }
}

}  // namespace

Engine::Ref<LevelFailedBox> UIMessages::ShowLevelFail(int32_t score, int32_t bestScore, Engine::Action<> onContinue,
                                                      Engine::Action<> onAbort) {
    const Engine::Ref<LevelFailedBox> box = CreateMessageBox<LevelFailedBox>();
    // When creation fails, neither action will run, so a caller waiting for one has to check the
    // returned reference.
    if (!box) {
        return {};
    }
    box->Init(score, bestScore, std::move(onContinue), std::move(onAbort));
    AddMessageBoxToStack(box);
    return box;
}

void LevelFailedBox::OnCreate() {
    UIMessageBox::OnCreate();
    UpdateFontColors(completionFontColor);
    const auto bind = [this](const Engine::Ref<Engine::Button>& button, void (LevelFailedBox::*handler)()) {
        if (button) {
            // The handler tests a reference on each click instead of keeping a bare this, so a
            // click that reaches a box already gone does nothing.
            button->onClick.Add([self = Engine::RefTo(this), handler] {
                if (self) {
                    (self.Get()->*handler)();
                }
            });
        }
    };
    bind(continueButton, &LevelFailedBox::ContinueButton_OnClick);
    bind(noThanksButton, &LevelFailedBox::NoThanksButton_OnClick);
}

void LevelFailedBox::Init(int32_t /*score*/, int32_t /*bestScore*/, Engine::Action<> continueAction,
                          Engine::Action<> abortAction) {
    onContinue = std::move(continueAction);
    onAbort = std::move(abortAction);
    currentTimer = static_cast<float>(counterSprites.size());
    if (counterSprites.empty()) {
        Engine::Log::Warning("LevelFailedBox: no countdown sprites; the box waits for the player's choice");
    }
    InitNoThanksButtonAppearance();
}

void LevelFailedBox::Update() {
    // A timer that starts at zero, as it does without sprites, means there is no countdown and
    // must not be taken for one that has run out.
    if (!isTimerEnabled || currentTimer <= 0.0f) {
        return;
    }
    const float deltaTime = Engine::Time::deltaTime();
    currentTimer -= deltaTime;
    UpdateCounter(currentTimer);
    noThanksTimer += deltaTime;
    if (!noThanksShown && noThanksTimer >= noThanksDelay) {
        NoThanksButtonAppearance();
    }
    if (currentTimer <= 0.0f) {
        Finish(false);
    }
}

void LevelFailedBox::UpdateCounter(float time) {
    if (counterSprites.empty()) {
        return;
    }
    const int32_t last = static_cast<int32_t>(counterSprites.size()) - 1;
    // With five sprites, 4.9 gives 4, 3.99 gives 3 and 0.5 gives 0. The clamp keeps a full 5.0 and
    // an overshoot below zero inside the row.
    const int32_t index = static_cast<int32_t>(std::trunc(std::clamp(time, 0.0f, static_cast<float>(last))));
    // The counter starts at -1, which no index equals, so the first call always sets a sprite.
    // Later calls within the same second leave a running bounce alone.
    if (index == currentCounter) {
        return;
    }
    currentCounter = index;
    if (!counterImage) {
        return;
    }
    counterImage->SetSprite(counterSprites[static_cast<size_t>(index)]);
    Engine::Transform& digit = counterImage->transform();
    // An earlier bounce would write the same y scale, so it is ended before the digit is flattened
    // to zero height and grown back to 1.
    Engine::Tweens::Kill(digit, false);
    digit.SetLocalScale({1.0f, 0.0f, 1.0f});
    const auto bounce = Engine::TweenShortcuts::Property(
        digit, [](Engine::Transform& t) { return t.localScale().y; },
        [](Engine::Transform& t, float y) {
            Engine::Vector3 scale = t.localScale();
            scale.y = y;
            t.SetLocalScale(scale);
        },
        1.0f, counterBounceDuration);
    // Without curve keys the tween keeps its own ease.
    if (counterBounceCurve.length() > 0) {
        bounce->SetEase(counterBounceCurve);
    }
}

void LevelFailedBox::UpdateFontColors(Engine::Color color) {
    for (const Engine::Ref<Engine::Text>& text : texts) {
        if (text) {
            text->SetColor(color);
        }
    }
}

void LevelFailedBox::InitNoThanksButtonAppearance() {
    noThanksShown = false;
    noThanksTimer = 0.0f;
    if (noThanksButton) {
        noThanksButton->gameObject().SetActive(false);
    }
    if (noThanksGroup) {
        noThanksGroup->SetAlpha(0.0f);
    }
}

void LevelFailedBox::NoThanksButtonAppearance() {
    noThanksShown = true;
    if (noThanksButton) {
        noThanksButton->gameObject().SetActive(true);
    }
    if (noThanksGroup) {
        // The fade is filed under this box and not under the group, which is how OnDestroy finds
        // it.
        Engine::TweenShortcuts::Property(*noThanksGroup, &Engine::CanvasGroup::alpha, &Engine::CanvasGroup::SetAlpha,
                                         1.0f, noThanksFadeDuration)
            ->SetTarget(*this);
    }
}

void LevelFailedBox::ContinueButton_OnClick() {
    if (finished) {
        return;
    }
    PlayClick();
    // Stops the countdown so that it cannot abort the level while the video runs. It is not
    // started again: the ad result or the decline button ends the box from here.
    isTimerEnabled = false;
    if (continueButton) {
        continueButton->SetInteractable(false);
    }
    const auto handler = Engine::Action<AdActionResultType>([self = Engine::RefTo(this)](AdActionResultType result) {
        if (self) {
            self->AdvertisingManager_OnAdShowed(result);
        }
    });
    const auto manager = Modules::Advertising::AdvertisingManagerFrostwell::RegisteredManager();
    if (manager == nullptr) {
        Engine::Log::Error("LevelFailedBox: no ad manager is registered; the level is aborted");
        // Goes through the ordinary result path, so a missing manager ends like a failed ad, with
        // onAbort and then the close.
        handler(AdActionResultType::NotAvailable);
        return;
    }
    manager->TryShowAdByModule(AdModule::RewardedVideo, kContinuePlacement, handler);
}

void LevelFailedBox::NoThanksButton_OnClick() {
    if (finished) {
        return;
    }
    PlayClick();
    Finish(false);
}

void LevelFailedBox::AdvertisingManager_OnAdShowed(AdActionResultType result) {
    // A result can arrive after the player has declined or the box has closed; it is then dropped,
    // even a success.
    if (finished) {
        return;
    }
    if (result == AdActionResultType::Success) {
        ContinueGame();
        return;
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    // Here the abort waits for the info box's callback. Without an environment or UI to show the
    // message, the code falls through and aborts at once.
    if (result == AdActionResultType::NoInternet && env && env->UI()) {
        env->UI()->Messages().ShowInfoBox(Vorn::ExtensionsBase::Translate("label_no_video"),
                                          [self = Engine::RefTo(this)] {
                                              if (self) {
                                                  self->Finish(false);
                                              }
                                          });
        return;
    }
    Finish(false);
}

void LevelFailedBox::ContinueGame() {
    if (finished) {
        return;
    }
    // onContinue runs before the count goes up, so it still sees the old number. The check above
    // keeps a repeated call from counting twice.
    Finish(true);
    ++Env::continues;
}

void LevelFailedBox::AbortGame() {
    Finish(false);
}

void LevelFailedBox::Finish(bool continued) {
    if (finished) {
        return;
    }
    // Set before the action runs, so that an action which itself aborts or closes this box cannot
    // start a second ending.
    finished = true;
    isTimerEnabled = false;
    // Moving the action into a local empties the member and keeps the callable alive while it
    // runs.
    const Engine::Action<> action = std::exchange(continued ? onContinue : onAbort, {});
    action();
    Close();
}

void LevelFailedBox::Close() {
    if (closed) {
        return;
    }
    closed = true;
    // A direct call to Close marks the box finished as well, so neither action can run afterwards.
    finished = true;
    isTimerEnabled = false;
    UIMessageBox::Close();
    if (const std::shared_ptr<Env>& env = Env::Instance()) {
        env->SendResultWindow("lose", "close", 0, 0);
    }
}

void LevelFailedBox::OnDestroy() {
    // The fade is found under the box and the bounce under the digit's transform, hence two calls.
    // A tween left running would go on writing to objects that are being removed.
    Engine::Tweens::Kill(*this, false);
    if (counterImage) {
        Engine::Tweens::Kill(counterImage->transform(), false);
    }
}
