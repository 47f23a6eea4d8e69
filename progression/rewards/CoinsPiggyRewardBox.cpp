/*
 * Plays the piggy bank top-up as one timed chain and books the reward in the middle of it. Init
 * resets the widgets and starts a sequence: fade-in, coins popping up, coins flying to the piggy,
 * then the reward label. The end of the flight adds the amount to the inventory, so the choice
 * made at the end of the chain reads the new balance. Both outcomes finish in CloseAndHide, which
 * the closed flag limits to one run. Completion callbacks hold a Ref to the box and test it, and
 * the main sequences target the box so that OnDestroy can kill them.
 */
#include "progression/rewards/CoinsPiggyRewardBox.h"

#include <string>
#include <utility>

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "progression/rewards/RewardBoxTools.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/env/Env.h"
#include "shell/env/UserActivityChecker.h"
#include "shell/inventory/Inventory.h"
#include "shell/sound/AudioKeys.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"

namespace {

// Passes a null tween through, and keeps the tween's own ease when the curve is empty, so an unset
// curve needs no special handling by the caller.
std::shared_ptr<Engine::Tween> WithEase(std::shared_ptr<Engine::Tween> tween, const Engine::AnimationCurve& curve) {
    if (tween && curve.length() > 0) {
        tween->SetEase(curve);
    }
    return tween;
}

// Drives only the alpha and rereads the colour on each step, so red, green and blue set elsewhere
// survive. A missing image still gives a tween that lasts its full duration and writes nothing.
std::shared_ptr<Engine::Tween> Alpha(const Engine::Ref<Engine::Image>& image, float to, float duration) {
    return Engine::Tween::To(
        [image] { return image ? image->color().a : 0.0f; },
        [image](float alpha) {
            if (image) {
                Engine::Color color = image->color();
                color.a = alpha;
                image->SetColor(color);
            }
        },
        to, duration);
}

}  // namespace

int32_t CoinsPiggyRewardBox::PeriodicReward() {
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    // Fallback without a balance provider: with 30 per top-up and the fallback maximum of 50, an
    // empty piggy bank is full after the second top-up.
    return balance ? balance->CoinsBoxPeriodicReward() : 30;
}

int32_t CoinsPiggyRewardBox::MaxAmount() {
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    return balance ? balance->CoinsBoxMaxAmount() : 50;
}

int32_t CoinsPiggyRewardBox::Balance() {
    const Inventory* inventory = RewardBoxTools::TheInventory();
    return inventory ? inventory->BucksBox() : 0;
}

void CoinsPiggyRewardBox::Init(Engine::Action<> hide) {
    onHide = std::move(hide);
    // The reset has to come before ShowAnimation: the scale tweens run to 1 from the current
    // scale, so without the zeroing nothing would be seen to grow.
    ResetElements();
    ShowAnimation()->OnComplete([box = Self()] {
        if (box) {
            box->ShowAnimation_OnComplete();
        }
    });
}

void CoinsPiggyRewardBox::ResetElements() {
    for (const Engine::Ref<Engine::Transform>& coin : coins) {
        if (coin) {
            // Landing switches a coin off, so the reset has to switch it on as well as shrink it.
            coin->gameObject().SetActive(true);
            coin->SetLocalScale(Engine::Vector3::zero());
        }
    }
    if (piggyIcon) {
        piggyIcon->transform().SetLocalScale(Engine::Vector3::zero());
    }
    if (glow) {
        glow->SetLocalScale(Engine::Vector3::zero());
    }
    if (rewardLabel) {
        rewardLabel->transform().SetLocalScale(Engine::Vector3::zero());
        rewardLabel->SetText("+" + std::to_string(PeriodicReward()));
    }
    if (background) {
        Engine::Color color = background->color();
        color.a = 0.0f;
        background->SetColor(color);
    }
}

std::shared_ptr<Engine::Sequence> CoinsPiggyRewardBox::ShowAnimation() {
    const auto sequence = Engine::Sequence::Create();
    // Inserted without a null check because the fade tween exists even for a missing background;
    // the piggy and glow builders can return null.
    sequence->Insert(0.0f, BackgroundFadeInAnimation());
    if (const auto piggy = PiggyScaleUpAnimation()) {
        sequence->Insert(0.0f, piggy);
    }
    if (const auto grow = GlowScaleUpAnimation()) {
        sequence->Insert(0.0f, grow);
    }
    // Appended steps start after everything placed so far. With the default durations the fade
    // (0.2) and the scale-up (0.3) both start at 0, so the first coin appears at 0.3 + 0.15 = 0.45
    // s.
    sequence->AppendInterval(coinsAppearanceDelay);
    sequence->Append(CoinsScaleUpAnimation());
    const auto flight = CoinsFlightAnimation();
    // Fires when the flight ends, before the label plays, so the balance is already raised when
    // ShowAnimation_OnComplete reads it.
    flight->OnComplete([box = Self()] {
        if (box) {
            box->CoinsFlightAnimation_OnComplete();
        }
    });
    sequence->Append(flight);
    sequence->Append(RewardLabelAnimation());
    sequence->SetTarget(*this);
    sequence->SetAutoKill(true);
    return sequence;
}

void CoinsPiggyRewardBox::ShowAnimation_OnComplete() {
    // With a maximum of 50, a balance of 20 raised by 30 is 50, which is not below 50, so the
    // piggy bank box opens; 10 raised to 40 takes the hide path. Without an inventory the balance
    // counts as 0.
    if (Balance() < MaxAmount()) {
        HideAnimation(hideDelay)->OnComplete([box = Self()] {
            if (box) {
                box->HideAnimation_OnComplete();
            }
        });
        return;
    }
    const auto wait = Engine::Sequence::Create();
    wait->AppendInterval(hideDelay);
    wait->AppendCallback([box = Self()] {
        if (!box) {
            return;
        }
        const auto onReached = [box](const UIOverlay::OverlayInstancePtr& overlay) {
            const std::shared_ptr<Env>& env = Env::Instance();
            if (env && env->UI()) {
                // This box stays open underneath until the piggy bank box runs its callback, so
                // the caller's onHide waits for both boxes.
                env->UI()->Messages().ShowCoinsPiggyBox([box] {
                    if (box) {
                        box->CloseAndHide();
                    }
                });
            } else if (box) {
                box->CloseAndHide();
            }
            // Closed last, after the next box has been requested, so the swap happens under the
            // cover. The overlay is null when the fallback below calls this handler directly.
            if (overlay) {
                overlay->Close();
            }
        };
        // If the screen could not be covered, the handler runs at once; otherwise the flow would
        // stop here and onHide would not run.
        if (!RewardBoxTools::CoverScreen(box, onReached)) {
            onReached(nullptr);
        }
    });
    wait->SetTarget(*this);
}

std::shared_ptr<Engine::Sequence> CoinsPiggyRewardBox::HideAnimation(float delay) {
    const auto sequence = Engine::Sequence::Create();
    sequence->AppendInterval(delay);
    if (const auto piggy = PiggyScaleDownAnimation()) {
        // Inserting both at the same time makes piggy and glow shrink together, by default from
        // 0.3 to 0.6 s. With neither widget the sequence is just the delay, and the box still
        // closes.
        sequence->Insert(delay, piggy);
    }
    if (const auto shrink = GlowScaleDownAnimation()) {
        sequence->Insert(delay, shrink);
    }
    sequence->SetTarget(*this);
    sequence->SetAutoKill(true);
    return sequence;
}

void CoinsPiggyRewardBox::HideAnimation_OnComplete() {
    CloseAndHide();
}

void CoinsPiggyRewardBox::CloseSelf() {
    CloseAndHide();
}

void CoinsPiggyRewardBox::CloseAndHide() {
    if (closed) {
        return;
    }
    // Set before Close and the callback, so a second call, even one made from inside them, returns
    // early.
    closed = true;
    // The local copy means that no member has to be read after Close, which may end the life of
    // the box.
    const Engine::Action<> hide = onHide;
    Close();
    if (hide) {
        hide();
    }
}

// The one place where the reward is granted. Without an inventory nothing is added, but the time
// is still stored.
void CoinsPiggyRewardBox::CoinsFlightAnimation_OnComplete() {
    if (Inventory* inventory = RewardBoxTools::TheInventory()) {
        inventory->IncreaseBucksBoxValue(PeriodicReward(), {}, {});
    }
    UserActivityChecker::Instance()->UpdateCoinsBoxPeriodicRewardTime();
}

// Runs as the last coin lands and has to predict the result: with a reward of 30 and a maximum of
// 50, a balance of 20 gives 50 and plays the effects, while 19 gives 49 and does not.
void CoinsPiggyRewardBox::TryStartBigConfetti() {
    // The top-up is not added yet at this moment.
    if (PeriodicReward() + Balance() < MaxAmount()) {
        return;
    }
    for (const Engine::Ref<Engine::ParticleSystem>& effect : bigConfetti) {
        if (effect) {
            effect->Play();
        }
    }
}

// Slots 0, 1 and 2 have their own keys; a fourth coin and later ones fall back to the key of slot
// 0.
std::string_view CoinsPiggyRewardBox::CoinScaleUpSoundKey(int32_t index) {
    switch (index) {
        case 1:
            return AudioKeys::UI::StarMini2;
        case 2:
            return AudioKeys::UI::StarMini3;
        default:
            return AudioKeys::UI::StarMini1;
    }
}

std::string_view CoinsPiggyRewardBox::CoinFlightSoundKey(int32_t index) {
    switch (index) {
        case 1:
            return AudioKeys::UI::Star02;
        case 2:
            return AudioKeys::UI::Star03;
        default:
            return AudioKeys::UI::Star01;
    }
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::BackgroundFadeInAnimation() {
    return WithEase(Alpha(background, backgroundTargetAlpha, backgroundFadeInDuration), backgroundFadeInCurve);
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::BackgroundFadeOutAnimation() {
    return WithEase(Alpha(background, 0.0f, backgroundFadeOutDuration), backgroundFadeOutCurve);
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::PiggyScaleUpAnimation() {
    return piggyIcon ? WithEase(Engine::DOScale(piggyIcon->transform(), 1.0f, piggyScaleUpDuration), piggyScaleUpCurve)
                     : nullptr;
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::GlowScaleUpAnimation() {
    return glow ? WithEase(Engine::DOScale(*glow, 1.0f, piggyScaleUpDuration), piggyScaleUpCurve) : nullptr;
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::PiggyScaleDownAnimation() {
    return piggyIcon
               ? WithEase(Engine::DOScale(piggyIcon->transform(), 0.0f, piggyScaleDownDuration), piggyScaleDownCurve)
               : nullptr;
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::GlowScaleDownAnimation() {
    return glow ? WithEase(Engine::DOScale(*glow, 0.0f, piggyScaleDownDuration), piggyScaleDownCurve) : nullptr;
}

std::shared_ptr<Engine::Sequence> CoinsPiggyRewardBox::CoinsScaleUpAnimation() {
    const auto sequence = Engine::Sequence::Create();
    for (size_t i = 0; i < coins.size(); ++i) {
        if (!coins[i]) {
            continue;
        }
        // The start time follows the slot index, so an empty slot leaves a gap instead of moving
        // later coins forward. By default slots 0, 1 and 2 start at 0, 0.1 and 0.2 s, and the last
        // one is full size at 0.4 s.
        const float at = static_cast<float>(i) * coinsAppearanceTimeOffset;
        const auto index = static_cast<int32_t>(i);
        sequence->InsertCallback(at, [index] { RewardBoxTools::PlaySound(CoinScaleUpSoundKey(index)); });
        sequence->Insert(at, CoinScaleUpAnimation(*coins[i]));
    }
    return sequence;
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::CoinScaleUpAnimation(Engine::Transform& coin) {
    return WithEase(Engine::DOScale(coin, 1.0f, coinsScaleUpDuration), coinsScaleUpCurve);
}

std::shared_ptr<Engine::Sequence> CoinsPiggyRewardBox::CoinsFlightAnimation() {
    const auto sequence = Engine::Sequence::Create();
    // The confetti hangs on the last filled slot, not the last slot: if the third of three is
    // empty, this ends as 1 and the second coin triggers it.
    size_t last = coins.size();
    for (size_t i = 0; i < coins.size(); ++i) {
        if (coins[i]) {
            last = i;
        }
    }
    for (size_t i = 0; i < coins.size(); ++i) {
        const Engine::Ref<Engine::Transform> coin = coins[i];
        if (!coin) {
            continue;
        }
        const float at = static_cast<float>(i) * coinsAppearanceTimeOffset;
        const auto flight = CoinFlightAnimation(*coin);
        const auto index = static_cast<int32_t>(i);
        const bool isLast = i == last;
        flight->OnComplete([box = Self(), coin, index, isLast] {
            RewardBoxTools::PlaySound(CoinFlightSoundKey(index));
            if (coin) {
                coin->gameObject().SetActive(false);
            }
            if (isLast && box) {
                RewardBoxTools::PlaySound(AudioKeys::UI::ConfettiDrop);
                if (box->confettiEffect) {
                    box->confettiEffect->Play();
                }
                box->TryStartBigConfetti();
            }
        });
        sequence->Insert(at, flight);
        if (const auto bounce = PiggyBounceAnimation()) {
            // The piggy bounces as the coin arrives: by default slot 2 leaves at 0.2 and lands at
            // 0.7 s. Its bounce lasts until 0.9 s and is part of this sequence, so the reward is
            // booked only after the confetti check made at landing.
            sequence->Insert(at + coinsFlightDuration, bounce);
        }
    }
    return sequence;
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::CoinFlightAnimation(Engine::Transform& coin) {
    return CoinFlightMoveAnimation(coin);
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::CoinFlightMoveAnimation(Engine::Transform& coin) {
    // Both positions are local, so the coins and coinsTarget need the same parent space for the
    // coins to land on the target. Without a target a coin stays in place for the flight time, and
    // its completion still runs.
    const Engine::Vector3 to = coinsTarget ? coinsTarget->localPosition() : coin.localPosition();
    return Engine::DOLocalMove(coin, to, coinsFlightDuration);
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::CoinFlightScaleDownAnimation(Engine::Transform& coin) {
    return Engine::DOScale(coin, 0.0f, coinsFlightDuration);
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::PiggyBounceAnimation() {
    if (!piggyIcon) {
        return nullptr;
    }
    // One loop takes half the duration, so the way up and the yoyo way back fill
    // piggyBounceDuration together: 0.1 + 0.1 s by default.
    const auto tween = WithEase(
        Engine::DOScale(piggyIcon->transform(), piggyBounceTargetScale, piggyBounceDuration / 2.0f), piggyBounceCurve);
    tween->SetLoops(2, Engine::LoopType::Yoyo);
    return tween;
}

std::shared_ptr<Engine::Sequence> CoinsPiggyRewardBox::RewardLabelAnimation() {
    const auto sequence = Engine::Sequence::Create();
    // The two label builders dereference rewardLabel unchecked and rely on this test; with no
    // label the sequence stays empty.
    if (rewardLabel) {
        sequence->Append(RewardLabelScaleUpAnimation());
        sequence->Append(RewardLabelScaleDownAnimation());
    }
    return sequence;
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::RewardLabelScaleUpAnimation() {
    return WithEase(Engine::DOScale(rewardLabel->transform(), 1.0f, rewardLabelScaleUpDuration), rewardLabelScaleUpCurve);
}

std::shared_ptr<Engine::Tween> CoinsPiggyRewardBox::RewardLabelScaleDownAnimation() {
    return WithEase(Engine::DOScale(rewardLabel->transform(), 0.0f, rewardLabelScaleDownDuration),
                    rewardLabelScaleDownCurve);
}

void CoinsPiggyRewardBox::OnDestroy() {
    // False drops the running tweens without completing them, so a box being destroyed triggers
    // neither the top-up nor onHide.
    Engine::Tweens::Kill(*this, false);
}
