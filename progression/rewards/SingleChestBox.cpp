/*
 * Runs a one-chest reward screen from setup to closing. Init must come first, as it stores the
 * prize and the room context that the later steps read. The free button or a successful ad leads
 * to OpenChest, which starts a timer for Reveal; Reveal hands over the prize and plays the icon
 * animation. Declining, a failed ad and the get button all end in CloseBehindOverlay. The flags
 * opening and closing are set once and not cleared, so each box opens and closes at most once.
 */
#include "progression/rewards/SingleChestBox.h"

#include <string>
#include <utility>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "framework/contracts/AdModule.h"
#include "framework/scheduler/Scheduler.h"
#include "progression/rewards/RewardBoxTools.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/prizes/ContentDelivery.h"
#include "shell/sound/AudioKeys.h"
#include "shell/storage/Timer.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/video/RequestVideoShowController.h"
#include "shell/vorn/ExtensionsBase.h"

namespace {

using Modules::General::Abstraction::AdModule;

using RewardBoxTools::SetShown;

// The handler keeps an engine reference and looks the box up on every click, so a click after the
// box is gone does nothing. With click set, the sound plays before the method's own checks.
template <class Method>
void Bind(const Engine::Ref<Engine::Button>& button, const Engine::Ref<SingleChestBox>& box, Method method,
          bool click) {
    if (button) {
        button->onClick.Add([box, method, click] {
            if (SingleChestBox* alive = box.Get()) {
                if (click) {
                    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
                }
                (alive->*method)();
            }
        });
    }
}

std::shared_ptr<Modules::General::IScheduler> TheScheduler() {
    return Modules::General::Scheduler::Instance();
}

}  // namespace

void SingleChestBox::OnCreate() {
    UIMessageBox::OnCreate();
    if (_openForAd) {
        _openForAd->Init(AdModule::RewardedVideo, kPlacement, [box = Self()] {
            if (box) {
                box->VideoButton_OnClick();
            }
        });
    }
    // No click sound is asked for here because Decline plays it itself, after checking that the
    // tap still counts.
    Bind(_noThanks, Self(), &SingleChestBox::Decline, false);
    Bind(_freeOpenButton, Self(), &SingleChestBox::OpenChest, true);
    Bind(_get, Self(), &SingleChestBox::ReceivePrizeAndClose, true);
    // Starts at zero size so that Reveal can grow it to full size.
    if (_shineAnimation) {
        _shineAnimation->transform().SetLocalScale(Engine::Vector3::zero());
    }
}

void SingleChestBox::Init(Engine::Ref<ContentAsset> asset, std::shared_ptr<MetagameRoomContext> context,
                          bool isFree) {
    _prize = std::move(asset);
    // A missing context is replaced by an empty one, so Reveal can use mrContext without a null
    // test.
    mrContext = context ? std::move(context)
                        : std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::None,
                                                                nullptr);
    // Has to follow the assignment of _prize, whose icon the bubble shows.
    ShowBubbleIconFirstTime();
    if (_icon) {
        _icon->SetSprite(_prize ? _prize->Icon : Engine::Ref<Engine::Sprite>());
    }
    if (isFree) {
        SetShown(_noThanks, false);
    } else if (_askPanel && _askPanel->activeSelf()) {
        SetShown(_noThanks, false);
        if (_noThanksGroup) {
            _noThanksGroup->SetAlpha(0.0f);
        }
        // Kept in a member so that OnDestroy can unschedule this same action.
        noThanksAppearance = Engine::Action<>::Bind(this, &SingleChestBox::NoThanksButtonAppearance);
        TheScheduler()->CallMethodWithDelay(Self().Lock(), noThanksAppearance, _noThanksDelay, false);
    }
    SetShown(_openForAd, !isFree);
    SetShown(_freeOpenButton, isFree);
    if (const std::shared_ptr<Env>& env = Env::Instance()) {
        env->SendWindow("single_chest");
    }
}

// The key is written on the first call, so a second call hides the bubble, even for the same box.
void SingleChestBox::ShowBubbleIconFirstTime() {
    if (Engine::PlayerPrefs::HasKey(kBubbleKey)) {
        SetShown(bubblePlate, false);
        return;
    }
    Engine::PlayerPrefs::SetInt(kBubbleKey, 1);
    SetShown(bubblePlate, true);
    if (bubbleIcon) {
        bubbleIcon->SetSprite(_prize ? _prize->Icon : Engine::Ref<Engine::Sprite>());
    }
}

void SingleChestBox::NoThanksButtonAppearance() {
    SetShown(_noThanks, true);
    if (_noThanksGroup) {
        Engine::TweenShortcuts::Property(*_noThanksGroup, &Engine::CanvasGroup::alpha,
                                         &Engine::CanvasGroup::SetAlpha, 1.0f, _noThanksFadeDuration)
            ->SetTarget(*this);
    }
}

void SingleChestBox::VideoButton_OnClick() {
    if (opening || closing) {
        return;
    }
    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
    RewardBoxTools::ShowAd(AdModule::RewardedVideo, kPlacement, [box = Self()](AdActionResultType result) {
        if (box) {
            box->OnAdShowed(result);
        }
    });
}

// Only Success opens the chest. NoInternet shows a message first and closes when that is
// dismissed, if there is a UI to show it; every other result closes at once, including the
// NotAvailable that ShowAd gives without a manager.
void SingleChestBox::OnAdShowed(AdActionResultType result) {
    if (result == AdActionResultType::Success) {
        OpenChest();
        return;
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    if (result == AdActionResultType::NoInternet && env != nullptr && env->UI() != nullptr) {
        env->UI()->Messages().ShowInfoBox(Vorn::ExtensionsBase::Translate("label_no_video"), [box = Self()] {
            if (box) {
                box->CloseBehindOverlay();
            }
        });
        return;
    }
    CloseBehindOverlay();
}

void SingleChestBox::Decline() {
    if (opening || closing) {
        return;
    }
    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
    if (const Engine::Ref<RequestVideoShowController> requests = RequestVideoShowController::Instance()) {
        requests->CancelRequest();
    }
    CloseBehindOverlay();
}

void SingleChestBox::OpenChest() {
    if (opening || closing) {
        return;
    }
    // Set before the delay, so further taps on the open, video and no-thanks buttons are ignored
    // while the chest opens. The get button does not test this flag.
    opening = true;
    if (_noThanks) {
        _noThanks->SetInteractable(false);
    }
    SetShown(_askPanel, false);
    if (_safe) {
        _safe->Open();
    }
    SetShown(bubblePlate, false);
    RewardBoxTools::PlaySound(AudioKeys::UI::ChestOpen);
    Vorn::AutonomousTimer::Create(kRevealDelay, [box = Self()] {
        if (box) {
            box->Reveal();
        }
    });
}

// The prize is granted here and not by the get button, which only closes the box.
void SingleChestBox::Reveal() {
    RewardBoxTools::PlaySound(AudioKeys::UI::ConfettiDrop);
    for (const Engine::Ref<Engine::ParticleSystem>& particles : _particleSystems) {
        RewardBoxTools::Replay(particles);
    }
    SetShown(_rewardPanel, true);
    RewardBoxTools::SendAnalytics(
        "open_lootbox", Vorn::Dictionary{{"lootbox_id", std::string("single")},
                                         {"lootbox_count", 1},
                                         {"reward", Env::ToAnalyticsId(_prize ? _prize->Name : std::string())}});
    if (_prize) {
        if (Inventory* inventory = RewardBoxTools::TheInventory(); inventory != nullptr && inventory->Delivery()) {
            inventory->Delivery()->ApplyPrize(_prize);
        }
        if (const ContentManager* content = RewardBoxTools::TheContent()) {
            const std::string name = _prize->Name;
            // Looks up the prize's content record by type and exact name and notes the first match
            // in the room context; without a match the context stays as it was.
            const auto records = content->GetAvailableInfos(
                _prize->GetAssetType(), [&name](const ContentItemInfo& info) { return info.name == name; });
            if (!records.empty()) {
                mrContext->SetLastItemReceived(records.front());
            }
        }
    }
    // Without an icon the shine is skipped too, since it belongs to the same sequence.
    if (!_icon) {
        return;
    }
    Engine::Transform& icon = _icon->transform();
    icon.SetLocalScale(Engine::Vector3::zero());
    const float height = icon.position().y;
    // Two yoyo loops of half the duration make one jump up and back down. With 0.4 seconds that is
    // 0.2 up and 0.2 down. An empty curve leaves the tween's default easing.
    const auto jump = [&icon, this](float target, float duration) {
        const auto tween = Engine::DOMoveY(icon, target, duration / 2.0f);
        if (_iconJumpCurve.length() > 0) {
            tween->SetEase(_iconJumpCurve);
        }
        tween->SetLoops(2, Engine::LoopType::Yoyo);
        return tween;
    };
    const auto sequence = Engine::Sequence::Create();
    sequence->Insert(0.0f, Engine::DOScale(icon, 1.0f, _iconScaleDuration));
    sequence->Insert(_iconJumpDelay, jump(height + _iconFirstJumpOffset, _iconFirstJumpDuration));
    // Starts as the first jump lands. With the default values the first runs from 0.1 to 0.5
    // seconds and the second from 0.5 to 0.9, half as high.
    sequence->Insert(_iconJumpDelay + _iconFirstJumpDuration,
                     jump(height + _iconSecondJumpOffset, _iconSecondJumpDuration));
    sequence->AppendCallback([box = Self()] {
        if (box && box->_iconIdleAnimation) {
            box->_iconIdleAnimation->DOPlay();
        }
    });
    sequence->AppendInterval(_shineScaleDelay);
    if (_shineAnimation) {
        const auto grow = Engine::DOScale(_shineAnimation->transform(), 1.0f, _shineScaleDuration);
        if (_shineScaleCurve.length() > 0) {
            grow->SetEase(_shineScaleCurve);
        }
        grow->OnComplete([box = Self()] {
            if (box && box->_shineAnimation) {
                box->_shineAnimation->DOPlay();
            }
        });
        sequence->Append(grow);
    }
    // Ties the sequence to the box, which lets OnDestroy stop it through the same target.
    sequence->SetTarget(*this);
    sequence->SetAutoKill(true);
}

void SingleChestBox::ReceivePrizeAndClose() {
    CloseBehindOverlay();
}

void SingleChestBox::CloseBehindOverlay() {
    if (closing) {
        return;
    }
    // Blocks a second close request while the overlay is still covering the screen.
    closing = true;
    const auto onReached = [box = Self()](const UIOverlay::OverlayInstancePtr& overlay) {
        if (overlay) {
            overlay->Close();
        }
        if (box) {
            box->Close();
        }
    };
    // When no overlay can be had, the same handler runs at once with null and the box closes
    // uncovered.
    if (!RewardBoxTools::CoverScreen(Self(), onReached)) {
        onReached(nullptr);
    }
}

// Drops the pending no-thanks call and the box's tweens, as both would otherwise act on a
// destroyed box.
void SingleChestBox::OnDestroy() {
    if (const std::shared_ptr<Modules::General::IScheduler> scheduler = TheScheduler()) {
        if (noThanksAppearance) {
            scheduler->UnscheduleMethod(this, noThanksAppearance);
        }
        scheduler->UnscheduleAllMethodForTarget(this);
    }
    Engine::Tweens::Kill(*this, false);
}
