/*
 * Plays the visible side of opening a chest and of spending keys. A ChestItem disables its button,
 * triggers its body's animation and uses delayed timers to time the confetti and to tell its owner
 * when to hand over the reward. CakesPanel builds its show and hide animations as sequences of
 * small tweens, with activeCakesCount recording how many icons are up so that spending and hiding
 * start from the last one. Its tweens are targeted at the panel, which lets OnDestroy stop them
 * together.
 */
#include "progression/rewards/ChestParts.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "progression/rewards/RewardBoxTools.h"
#include "shell/inventory/Inventory.h"
#include "shell/sound/AudioKeys.h"
#include "shell/storage/Timer.h"

void Safe::Open() {
    if (chestAnimator) {
        chestAnimator->SetTrigger(OpenTrigger);
    }
}

Engine::Ref<Engine::Transform> ChestItem::CoinsRoot() const {
    // None without a coins image, so the caller has to accept a missing starting point.
    return coinsImage ? Engine::RefTo(&coinsImage->transform()) : Engine::Ref<Engine::Transform>();
}

void ChestItem::BeginOpening() {
    RewardBoxTools::PlaySound(AudioKeys::UI::ChestOpen);
    if (Button) {
        // An opened chest takes no second click, and ChestsBox reads a disabled button as a chest
        // that is not closed.
        Button->SetInteractable(false);
    }
    if (_safe) {
        _safe->Open();
    }
}

// The timers are free-standing and outlive the chest; once the chest (and its box) is gone they do
// nothing, so no reward is paid into a closed box.
void ChestItem::Open(int32_t coins, Engine::Action<> onAnimationOpened) {
    BeginOpening();
    const Engine::Ref<ChestItem> self = Engine::RefTo(this);
    Vorn::AutonomousTimer::Create(kConfettiDelay, [self] {
        if (!self) {
            return;
        }
        RewardBoxTools::PlaySound(AudioKeys::UI::ConfettiDrop);
        if (RewardBoxTools::EffectsEnabled() && self->confetti) {
            self->confetti->Play();
        }
    });
    Vorn::AutonomousTimer::Create(kCoinsDelay, [self, coins, onAnimationOpened] {
        if (!self) {
            return;
        }
        onAnimationOpened();
        // Checked again because the callback just run belongs to the owner and may have destroyed
        // the chest.
        if (self && self->_coinsAmount) {
            self->_coinsAmount->SetText(std::to_string(coins));
            self->_coinsAmount->gameObject().SetActive(true);
        }
    });
}

void ChestItem::Open(const Engine::Ref<Engine::Sprite>& prize, Engine::Action<> onAnimationOpened) {
    BeginOpening();
    const Engine::Ref<ChestItem> self = Engine::RefTo(this);
    // The prize uses a single timer, so its callback comes with the confetti at 1 s, 0.8 s sooner
    // than the coins' callback.
    Vorn::AutonomousTimer::Create(kConfettiDelay, [self, prize, onAnimationOpened] {
        if (!self) {
            return;
        }
        RewardBoxTools::PlaySound(AudioKeys::UI::ConfettiDrop);
        if (RewardBoxTools::EffectsEnabled() && self->confetti) {
            self->confetti->Play();
        }
        onAnimationOpened();
        if (self && self->_prizeIcon) {
            RewardBoxTools::ShowFitted(self->_prizeIcon, prize);
            self->_prizeIcon->gameObject().SetActive(true);
        }
    });
}

void ChestItem::TurnOffButtonUntilAnimationEvent() {
    // Without a relay nothing would switch the button back on, so it is left as it is.
    if (!animationEventsListener) {
        return;
    }
    if (Button) {
        Button->SetInteractable(false);
    }
    animationEventsListener->AddListener([self = Engine::RefTo(this)] {
        if (self && self->Button) {
            self->Button->SetInteractable(true);
        }
    });
}

void CakesPanel::Show(Engine::Action<> callback) {
    // Cleared before the icons are reset; building the show sequence sets it anew from the keys
    // held.
    activeCakesCount = 0;
    Reset();
    ShowAnimation()->OnComplete(std::move(callback));
}

void CakesPanel::Hide(Engine::Action<> callback) {
    // The panel is reset before the caller's callback, which still runs if the panel is gone.
    HideAnimation()->OnComplete([self = Engine::RefTo(this), callback] {
        if (self) {
            self->Reset();
        }
        callback();
    });
}

void CakesPanel::Reset() {
    if (canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
    }
    ResetCakes();
}

void CakesPanel::ResetCakes() {
    for (const Engine::Ref<Engine::Image>& cake : cakesIcons) {
        if (cake) {
            // Icons stay active at scale zero, so the grow tween alone makes them visible.
            cake->gameObject().SetActive(true);
            cake->transform().SetLocalScale(Engine::Vector3::zero());
        }
    }
}

bool CakesPanel::TrySpendCake() {
    Inventory* inventory = RewardBoxTools::TheInventory();
    // The key is spent first; when that fails no icon shrinks. A spent key counts as success even
    // if no icon was left to shrink.
    if (inventory == nullptr || !inventory->TrySpendKeys(1, {}, {})) {
        return false;
    }
    TryHideLastCake();
    return true;
}

bool CakesPanel::TryHideLastCake() {
    if (activeCakesCount < 1) {
        return false;
    }
    // After the decrement the count is also the index of the last icon shown: 3 becomes 2, and
    // icon 2 shrinks.
    activeCakesCount -= 1;
    if (static_cast<size_t>(activeCakesCount) < cakesIcons.size()) {
        CakeScaleDownAnimation(cakesIcons[static_cast<size_t>(activeCakesCount)]);
    }
    return true;
}

std::string_view CakesPanel::CakeScaleUpSoundKey(int32_t index) {
    // The index is zero-based: 0, 1 and 2 give three different sounds, and from 3 on the first one
    // repeats.
    switch (index) {
        case 1:
            return AudioKeys::UI::StarMini2;
        case 2:
            return AudioKeys::UI::StarMini3;
        default:
            return AudioKeys::UI::StarMini1;
    }
}

std::shared_ptr<Engine::Tween> CakesPanel::ShowAnimation() {
    auto sequence = Engine::Sequence::Create();
    // The fade comes first, as icons growing under a zero alpha would not be seen. HideAnimation
    // runs the two steps the other way round.
    sequence->Append(FadeInAnimation());
    sequence->Append(CakesShowingAnimation());
    sequence->SetTarget(*this);
    return sequence;
}

std::shared_ptr<Engine::Tween> CakesPanel::HideAnimation() {
    auto sequence = Engine::Sequence::Create();
    sequence->Append(CakesHidingAnimation());
    sequence->Append(FadeOutAnimation());
    sequence->SetTarget(*this);
    return sequence;
}

std::shared_ptr<Engine::Tween> CakesPanel::CakesShowingAnimation() {
    Inventory* inventory = RewardBoxTools::TheInventory();
    const int32_t keys = inventory != nullptr ? inventory->Keys() : 0;
    // Five keys with three icons show three; no inventory shows none.
    const int32_t count = std::min(keys, static_cast<int32_t>(cakesIcons.size()));
    // Set while the sequence is being built, not when it ends, so a key spent during the animation
    // already finds its icon.
    activeCakesCount = std::max(count, 0);
    auto sequence = Engine::Sequence::Create();
    for (int32_t i = 0; i < count; ++i) {
        const std::shared_ptr<Engine::Tween> grow = CakeScaleUpAnimation(cakesIcons[static_cast<size_t>(i)]);
        if (grow == nullptr) {
            continue;
        }
        grow->OnComplete([self = Engine::RefTo(this), i] {
            // The sound depends on the effects list too: an icon past its end grows silently,
            // while an empty slot within it still plays the sound.
            if (self && static_cast<size_t>(i) < self->cakesEffects.size()) {
                RewardBoxTools::PlaySound(CakeScaleUpSoundKey(i));
                if (self->cakesEffects[static_cast<size_t>(i)]) {
                    self->cakesEffects[static_cast<size_t>(i)]->Play();
                }
            }
        });
        // Starts are staggered, not chained: at the default 0.1 s offset and 0.3 s duration, icon
        // 1 starts while icon 0 is still growing.
        sequence->Insert(static_cast<float>(i) * cakesTimeOffset, grow);
    }
    sequence->SetTarget(*this);
    return sequence;
}

std::shared_ptr<Engine::Tween> CakesPanel::CakesHidingAnimation() {
    auto sequence = Engine::Sequence::Create();
    for (int32_t k = 0; k < activeCakesCount; ++k) {
        // With three icons up, k = 0, 1, 2 shrinks icons 2, 1, 0 at 0, 0.1 and 0.2 s.
        const size_t icon = static_cast<size_t>(activeCakesCount - 1 - k);
        if (icon < cakesIcons.size()) {
            if (const std::shared_ptr<Engine::Tween> shrink = CakeScaleDownAnimation(cakesIcons[icon])) {
                sequence->Insert(static_cast<float>(k) * cakesTimeOffset, shrink);
            }
        }
    }
    // Cleared at once, so a key spent while the icons are leaving does not shrink one of them
    // again.
    activeCakesCount = 0;
    sequence->SetTarget(*this);
    return sequence;
}

std::shared_ptr<Engine::Tween> CakesPanel::CakeScaleUpAnimation(const Engine::Ref<Engine::Image>& cake) {
    if (!cake) {
        return nullptr;
    }
    return Engine::DOScale(cake->transform(), 1.0f, cakeScaleUpDuration)->SetEase(cakeScaleUpCurve)->SetTarget(*this);
}

std::shared_ptr<Engine::Tween> CakesPanel::CakeScaleDownAnimation(const Engine::Ref<Engine::Image>& cake) {
    if (!cake) {
        return nullptr;
    }
    return Engine::DOScale(cake->transform(), 0.0f, cakeScaleDownDuration)
        ->SetEase(cakeScaleDownCurve)
        ->SetTarget(*this);
}

std::shared_ptr<Engine::Tween> CakesPanel::FadeInAnimation() {
    // The fade starts from the group's current alpha, and its accessors keep their own reference,
    // so a destroyed group reads as 0 and is not written.
    auto fade = Engine::Tween::To(
        [group = canvasGroup] { return group ? group->alpha() : 0.0f; },
        [group = canvasGroup](float alpha) {
            if (group) {
                group->SetAlpha(alpha);
            }
        },
        1.0f, fadeInDuration);
    return fade->SetEase(fadeInCurve)->SetTarget(*this);
}

std::shared_ptr<Engine::Tween> CakesPanel::FadeOutAnimation() {
    auto fade = Engine::Tween::To(
        [group = canvasGroup] { return group ? group->alpha() : 0.0f; },
        [group = canvasGroup](float alpha) {
            if (group) {
                group->SetAlpha(alpha);
            }
        },
        0.0f, fadeOutDuration);
    return fade->SetEase(fadeOutCurve)->SetTarget(*this);
}

void CakesPanel::OnDestroy() {
    Engine::Tweens::Kill(*this);
}
