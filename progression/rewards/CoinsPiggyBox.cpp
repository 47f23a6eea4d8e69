/*
 * Shows how full the coin bank is and, once it is full, pays it out through the get button or
 * after a rewarded video, depending on the balance data. Init sets up the buttons, labels and
 * effects for the current state. Both payout routes first ask the inventory for the coins and
 * start PlayPayout only if that succeeds; it runs the reward sequence, waits, and closes the box.
 * Closing covers the screen where possible, then closes the box and calls the hide action given to
 * Init. Deferred callbacks hold a reference to the box and test it, because the box may be gone
 * when they run.
 */
#include "progression/rewards/CoinsPiggyBox.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "framework/contracts/AdModule.h"
#include "progression/rewards/RewardBoxTools.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/env/Env.h"
#include "shell/env/UserActivityChecker.h"
#include "shell/inventory/Inventory.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/vorn/ExtensionsBase.h"

namespace {

using Modules::General::Abstraction::AdModule;

using RewardBoxTools::SetShown;

// Returns null when there is no Env, so callers test the result before use.
SoundHelper* Sound() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env ? env->Sound().get() : nullptr;
}

// An empty curve leaves the tween's own ease in place, and a null tween is passed through.
std::shared_ptr<Engine::Tween> WithEase(std::shared_ptr<Engine::Tween> tween, const Engine::AnimationCurve& curve) {
    if (tween && curve.length() > 0) {
        tween->SetEase(curve);
    }
    return tween;
}

}  // namespace

bool CoinsPiggyBox::IsRewardOnlyForVideo() {
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    return balance && balance->IsCoinsBoxRewardOnlyForVideo();
}

int32_t CoinsPiggyBox::MaxAmount() {
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    return balance ? balance->CoinsBoxMaxAmount() : 50;
}

// In video-only mode the video is the condition for the payout, not a bonus, so the amount is paid
// once. Otherwise the balance data decides, with 2 as the fallback.
int32_t CoinsPiggyBox::VideoRewardMultiplier() const {
    if (IsRewardOnlyForVideo()) {
        return 1;
    }
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    return balance ? balance->CoinsBoxVideoMultiplier() : 2;
}

// A balance above the maximum also counts as full; a missing inventory counts as not full.
bool CoinsPiggyBox::IsCoinsBoxFull() const {
    const Inventory* inventory = RewardBoxTools::TheInventory();
    return inventory != nullptr && inventory->BucksBox() >= MaxAmount();
}

void CoinsPiggyBox::Init(Engine::Action<> hide) {
    onHide = std::move(hide);
    if (videoButton) {
        videoButton->Init(AdModule::RewardedVideo, kPlacement, [box = Self()] {
            if (box) {
                box->VideoButton_OnClick();
            }
        });
    }
    const bool videoOnly = IsRewardOnlyForVideo();
    const bool full = IsCoinsBoxFull();
    // Outside video-only mode a multiplier of 1 would make the video pay no more than the get
    // button, so the video button is then hidden even when the bank is full.
    SetShown(videoButton, (videoOnly || VideoRewardMultiplier() > 1) && full);
    if (videoOnly) {
        if (getButtonLabel) {
            getButtonLabel->SetText("OK");
        }
        if (videoButtonLabel) {
            videoButtonLabel->SetText("GET");
        }
    } else {
        if (getButtonLabel) {
            getButtonLabel->SetText("GET");
        }
        if (videoButtonLabel) {
            videoButtonLabel->SetText("GET X" + std::to_string(VideoRewardMultiplier()));
        }
        // Only this mode ties the get button to a full bank. In video-only mode the same button
        // reads OK and just closes the box, so it needs no such condition.
        if (getButton) {
            getButton->SetInteractable(full);
        }
    }
    UpdateProgress();
    SetShown(chillConfetti, full);
    SetShown(weakShine, !full);
    SetShown(strongShine, full);
    PiggyIdleBounceAnimation(full ? idleIntensiveBounceDuration : idleBounceDuration);
    UserActivityChecker::Instance()->UpdateCoinsBoxOpenTime();
    if (const std::shared_ptr<Env>& env = Env::Instance()) {
        env->SendWindow("piggy_bank");
    }
}

void CoinsPiggyBox::UpdateProgress() {
    const Inventory* inventory = RewardBoxTools::TheInventory();
    const int32_t balance = inventory ? inventory->BucksBox() : 0;
    const int32_t maximum = MaxAmount();
    if (progressBar) {
        // progressBarMax is the fill that stands for a full bank: with 0.8, a balance of 25 out of
        // 50 gives 0.4. A maximum of zero or less shows the bar full and avoids the division.
        progressBar->SetFillAmount(maximum > 0 ? progressBarMax * static_cast<float>(balance) / static_cast<float>(maximum)
                                               : progressBarMax);
    }
    if (progressLabel) {
        progressLabel->SetText(std::to_string(balance) + "/" + std::to_string(maximum));
    }
}

// The duration covers growing and shrinking back, hence half of it per loop. The loop is endless
// and targets the icon, not the box, so PiggyCoinsReactionAnimation can stop it without touching
// the box's other tweens.
std::shared_ptr<Engine::Tween> CoinsPiggyBox::PiggyIdleBounceAnimation(float duration) {
    if (!piggyIcon) {
        return nullptr;
    }
    const auto tween = WithEase(Engine::DOScale(piggyIcon->transform(), idleBounceTarget, duration / 2.0f), idleBounceCurve);
    tween->SetLoops(-1, Engine::LoopType::Yoyo);
    tween->SetTarget(*piggyIcon);
    return tween;
}

void CoinsPiggyBox::OnEnable() {
    UIMessageBox::OnEnable();
    UpdateProgress();
    if (closeButton) {
        // The returned handle is kept so that OnDisable can remove exactly this handler. Without
        // that pairing, enabling the box again would add a second one and a click would be handled
        // twice.
        closeClick = closeButton->onClick.Add([box = Self()] {
            if (box) {
                box->CloseButton_OnClick();
            }
        });
    }
    if (getButton) {
        getClick = getButton->onClick.Add([box = Self()] {
            if (box) {
                box->GetButton_OnClick();
            }
        });
    }
}

void CoinsPiggyBox::OnDisable() {
    if (closeButton) {
        closeButton->onClick.Remove(closeClick);
    }
    if (getButton) {
        getButton->onClick.Remove(getClick);
    }
    UIMessageBox::OnDisable();
}

void CoinsPiggyBox::OnDestroy() {
    // Two kills are needed because the payout and closing sequences target the box while the idle
    // bounce targets the icon.
    Engine::Tweens::Kill(*this, true);
    if (piggyIcon) {
        Engine::Tweens::Kill(*piggyIcon, true);
    }
}

void CoinsPiggyBox::SetPayoutButtonsEnabled(bool enabled) {
    if (closeButton) {
        closeButton->SetInteractable(enabled);
    }
    if (getButton) {
        getButton->SetInteractable(enabled);
    }
}

void CoinsPiggyBox::GetButton_OnClick() {
    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
    if (IsRewardOnlyForVideo()) {
        CloseSelf();
        return;
    }
    Inventory* inventory = RewardBoxTools::TheInventory();
    // The inventory decides whether anything is paid. On refusal the method leaves before any
    // effect or lock, so the buttons keep their state.
    if (inventory == nullptr || !inventory->TryRecieveBucksBoxValue(1, coinsRoot, {})) {
        return;
    }
    RewardBoxTools::PlaySound(AudioKeys::UI::ConfettiDrop);
    if (confetti) {
        confetti->Play();
    }
    // The coins are already granted here; locking the buttons prevents a second claim or a manual
    // close while the payout plays, and PlayPayout closes the box at its end.
    SetPayoutButtonsEnabled(false);
    PlayPayout();
    RewardBoxTools::SendAnalytics("piggy_bank", Vorn::Dictionary{{"action", std::string("get")}});
}

void CoinsPiggyBox::VideoButton_OnClick() {
    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
    // The lock lasts through the advertisement. RewardedVideo_OnShown lifts it if nothing was
    // paid; after a payout it stays until the box closes.
    SetPayoutButtonsEnabled(false);
    if (SoundHelper* sound = Sound()) {
        sound->StopMusic();
    }
    RewardBoxTools::ShowAd(AdModule::RewardedVideo, kPlacement, [box = Self()](AdActionResultType result) {
        if (box) {
            box->RewardedVideo_OnShown(result);
        }
    });
}

void CoinsPiggyBox::RewardedVideo_OnShown(AdActionResultType result) {
    // Music stopped for the video is resumed before the result is looked at, so it returns after a
    // failed or cancelled video too.
    if (SoundHelper* sound = Sound()) {
        sound->PlayMusic(AudioKeys::Music::MusicMetagame);
    }
    if (result == AdActionResultType::Success) {
        Inventory* inventory = RewardBoxTools::TheInventory();
        if (inventory != nullptr && inventory->TryRecieveBucksBoxValue(VideoRewardMultiplier(), coinsRoot, {})) {
            PlayPayout();
            // The same value whatever the multiplier.
            RewardBoxTools::SendAnalytics("piggy_bank", Vorn::Dictionary{{"action", std::string("get_x2")}});
            return;
        }
        // The piggy bank was emptied meanwhile: nothing to pay, so the box must stay usable.
        Engine::Log::Warning("CoinsPiggyBox: the video was watched but the piggy bank is no longer full");
    }
    // Reached by an unsuccessful video and by a successful one whose payout was refused; in both
    // cases the player needs working buttons to leave the box.
    SetPayoutButtonsEnabled(true);
    if (videoButton) {
        videoButton->Reset();
    }
    // Of the unsuccessful results, just the missing connection is explained to the player; the
    // others return to the box without a message.
    if (result == AdActionResultType::NoInternet) {
        if (const std::shared_ptr<Env>& env = Env::Instance(); env && env->UI()) {
            env->UI()->Messages().ShowInfoBox(Vorn::ExtensionsBase::Translate("label_no_video"), {});
        }
    }
}

void CoinsPiggyBox::PlayPayout() {
    const auto sequence = RewardAnimation();
    const float delay = closingDelay;
    // The closing delay starts after the whole reward sequence, including the pause that follows
    // the confetti.
    sequence->OnComplete([box = Self(), delay] {
        if (box) {
            box->CloseSelfWithDelay(delay);
        }
    });
}

// Icon reaction and bar run together from time 0 and the confetti joins at bigConfettiDelay. The
// longest part sets the length: a confetti delay of 0.5 s and a pause after it of 1 s give at
// least 1.5 s. A missing icon or bar is simply left out.
std::shared_ptr<Engine::Sequence> CoinsPiggyBox::RewardAnimation() {
    const auto sequence = Engine::Sequence::Create();
    if (const auto reaction = PiggyCoinsReactionAnimation()) {
        sequence->Insert(0.0f, reaction);
    }
    if (const auto bar = ProgressBarAnimation()) {
        sequence->Insert(0.0f, bar);
    }
    sequence->Insert(bigConfettiDelay, BigConfetti());
    sequence->SetTarget(*this);
    sequence->SetAutoKill(true);
    return sequence;
}

std::shared_ptr<Engine::Tween> CoinsPiggyBox::PiggyCoinsReactionAnimation() {
    if (!piggyIcon) {
        return nullptr;
    }
    // The endless idle bounce drives the same scale, so it has to end before this tween starts.
    Engine::Tweens::Kill(*piggyIcon, true);
    const auto tween =
        WithEase(Engine::DOScale(piggyIcon->transform(), piggyCoinsBounceTarget, piggyCoinsBounceDuration / 2.0f),
                 idleBounceCurve);
    // Two yoyo loops of half the duration each take the icon to the target scale and back to where
    // it began.
    tween->SetLoops(2, Engine::LoopType::Yoyo);
    return tween;
}

std::shared_ptr<Engine::Tween> CoinsPiggyBox::ProgressBarAnimation() {
    if (!progressBar) {
        return nullptr;
    }
    const Engine::Ref<Engine::Image> bar = progressBar;
    const Engine::Ref<Engine::Text> label = progressLabel;
    // Used as a divisor below, so a maximum fill of zero or less is replaced by 1.
    const float barMax = progressBarMax > 0.0f ? progressBarMax : 1.0f;
    const int32_t maximum = MaxAmount();
    const float from = bar->fillAmount();
    // Drains the bar from its present fill to 0 in proportional time: a fill of 0.4 with a maximum
    // of 0.8 takes half of progressDuration.
    const auto tween = Engine::Tween::To(
        [bar] { return bar ? bar->fillAmount() : 0.0f; },
        [bar, label, barMax, maximum](float fill) {
            if (bar) {
                bar->SetFillAmount(fill);
            }
            if (label) {
                // The number is derived from the fill, so text and bar fall in step: 0.4 of 0.8
                // with a maximum of 50 shows 25/50.
                const auto shown = static_cast<int32_t>(std::lround(fill / barMax * static_cast<float>(maximum)));
                label->SetText(std::to_string(shown) + "/" + std::to_string(maximum));
            }
        },
        0.0f, from / barMax * progressDuration);
    return WithEase(tween, progressCurve);
}

std::shared_ptr<Engine::Sequence> CoinsPiggyBox::BigConfetti() {
    const auto sequence = Engine::Sequence::Create();
    sequence->AppendCallback([box = Self()] {
        if (!box) {
            return;
        }
        RewardBoxTools::PlaySound(AudioKeys::UI::ConfettiDrop);
        for (const Engine::Ref<Engine::ParticleSystem>& effect : box->bigConfetti) {
            if (effect) {
                effect->Play();
            }
        }
    });
    // Nothing happens in this interval; it lengthens the parent sequence so that the effects are
    // seen before closing begins.
    sequence->AppendInterval(afterBigConfettiDelay);
    return sequence;
}

void CoinsPiggyBox::CloseSelfWithDelay(float delay) {
    const auto sequence = Engine::Sequence::Create();
    sequence->AppendInterval(delay);
    sequence->AppendCallback([box = Self()] {
        if (box) {
            box->CloseSelf();
        }
    });
    sequence->SetTarget(*this);
}

void CoinsPiggyBox::CloseButton_OnClick() {
    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
    CloseSelf();
}

void CoinsPiggyBox::CloseSelf() {
    // The flag is never reset, so a close click and the delayed close after a payout cannot both
    // run the closing steps and call the hide action twice.
    if (closing) {
        return;
    }
    closing = true;
    const auto onReached = [box = Self()](const UIOverlay::OverlayInstancePtr& overlay) {
        if (overlay) {
            overlay->Close();
        }
        if (!box) {
            return;
        }
        // Closing may destroy the box along with its members, so the action is copied beforehand
        // and run after the box has closed.
        const Engine::Action<> hide = box->onHide;
        box->Close();
        if (hide) {
            hide();
        }
    };
    // Without a cover there is no overlay to wait for, so the handler is run directly with null
    // and the box still closes.
    if (!RewardBoxTools::CoverScreen(Self(), onReached)) {
        onReached(nullptr);
    }
}
