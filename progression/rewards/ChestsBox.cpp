/*
 * Runs a box of chests that pay coins, one of them hiding the best prize when Init is given one. A
 * click spends a key or, failing that, asks for an interstitial; OpenChest then starts the chest's
 * animation, whose callback leads to PayCoins or RevealBestPrize. _openedChests counts openings,
 * while _openingChests holds chests whose reward is still being handed over. Both reward paths end
 * in UpdatePanels, which works out the key panel, the ask panel and the final close. Ad, overlay
 * and chest callbacks check their reference to the box before using it, since they may run after
 * it is gone.
 */
#include "progression/rewards/ChestsBox.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/scheduler/Scheduler.h"
#include "progression/rewards/CounterBounce.h"
#include "progression/rewards/RewardBoxTools.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/inventory/CounterHandOff.h"
#include "shell/inventory/Inventory.h"
#include "shell/prizes/ContentDelivery.h"
#include "shell/sound/AudioKeys.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/vorn/ExtensionsBase.h"

namespace {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;

using RewardBoxTools::SetShown;

bool IsShown(const Engine::Ref<Engine::GameObject>& object) {
    return object && object->activeSelf();
}

// The handler looks the box up at click time, so a click that arrives after its destruction does
// nothing.
template <class Method>
void Bind(const Engine::Ref<Engine::Button>& button, const Engine::Ref<ChestsBox>& box, Method method) {
    if (button) {
        button->onClick.Add([box, method] {
            if (ChestsBox* alive = box.Get()) {
                (alive->*method)();
            }
        });
    }
}

std::shared_ptr<Modules::General::IScheduler> TheScheduler() {
    return Modules::General::Scheduler::Instance();
}

}  // namespace

void ChestsBox::OnCreate() {
    UIMessageBox::OnCreate();
    SubscribeAskPanel();
    for (size_t i = 0; i < _chests.size(); ++i) {
        const Engine::Ref<ChestItem>& chest = _chests[i];
        if (!chest) {
            continue;
        }
        if (chest->Safe()) {
            // Bodies stay hidden until the appearance sequence in Init turns them on one by one.
            chest->Safe()->gameObject().SetActive(false);
        }
        if (chest->Button) {
            // The click handler carries the chest's position in _chests, the same index that
            // _bestPrizeIndex and _openingChests use.
            chest->Button->onClick.Add([box = Self(), index = static_cast<int32_t>(i)] {
                if (box) {
                    box->ChestClick(index);
                }
            });
        }
    }
    UpdatePanels();
}

void ChestsBox::SubscribeAskPanel() {
    // A second call must not add the handlers again, or one click would run Decline or Collect
    // twice.
    if (bound) {
        return;
    }
    bound = true;
    if (_openForAd) {
        _openForAd->Init(AdModule::RewardedVideo, "multiple_chests", [box = Self()] {
            if (box) {
                box->WatchAdButtonClick();
            }
        });
    }
    Bind(_noThanks, Self(), &ChestsBox::Decline);
    Bind(_get, Self(), &ChestsBox::Collect);
}

void ChestsBox::Init(Engine::Ref<ContentAsset> prize, std::shared_ptr<MetagameRoomContext> context) {
    _bestPrize = std::move(prize);
    mrContext = std::move(context);
    // Without a prize the index is -1, which no chest has, so every chest pays coins.
    _bestPrizeIndex = _bestPrize ? Engine::Random::Range(0, ChestsHeld()) : -1;
    if (!_bestPrize) {
        SetShown(_bestPrizePanel, false);
    } else {
        RewardBoxTools::ShowFitted(_bestPrizeIcon, _bestPrize->Icon);
        RewardBoxTools::ShowFitted(_rewardIcon, _bestPrize->Icon);
    }
    if (_cakesPanel) {
        // Turned off here so that UpdatePanels later finds it inactive and plays its show
        // animation.
        _cakesPanel->gameObject().SetActive(false);
    }
    auto appearance = Engine::Sequence::Create();
    auto shown = std::make_shared<size_t>(0);
    for (size_t i = 0; i < _chests.size(); ++i) {
        if (_chests[i]) {
            // Buttons come back one by one through their animation events, so a chest still on its
            // way in cannot be clicked.
            _chests[i]->TurnOffButtonUntilAnimationEvent();
        }
        // Callback i is placed at i times the offset: at 0.1 s, chest 3 appears at 0.3 s. The
        // shared counter gives each callback the next chest in the order they fire.
        appearance->InsertCallback(static_cast<float>(i) * _chestsAppearanceOffset, [box = Self(), shown] {
            if (!box) {
                return;
            }
            const size_t next = (*shown)++;
            if (next < box->_chests.size() && box->_chests[next] && box->_chests[next]->Safe()) {
                box->_chests[next]->Safe()->gameObject().SetActive(true);
            }
        });
    }
    // The key and ask panels wait until the last chest has been turned on.
    appearance->AppendCallback([box = Self()] {
        if (box) {
            box->UpdatePanels();
        }
    });
    appearance->SetTarget(*this);
    appearance->SetAutoKill(true);
    chestCount = 0;
}

void ChestsBox::ChestClick(int32_t chestIndex) {
    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
    // A held key is always used before an ad is considered.
    if (_cakesPanel && _cakesPanel->TrySpendCake()) {
        OpenChest(chestIndex);
    } else {
        TryToShowInterstitialForKeys(chestIndex);
    }
}

std::vector<int32_t> ChestsBox::FindClosedChests() const {
    std::vector<int32_t> closed;
    for (size_t i = 0; i < _chests.size(); ++i) {
        // An interactable button is the test for closed: BeginOpening turns it off for good
        // measure of an opened chest, and a chest still appearing does not count either.
        if (_chests[i] && _chests[i]->Button && _chests[i]->Button->interactable()) {
            closed.push_back(static_cast<int32_t>(i));
        }
    }
    return closed;
}

void ChestsBox::OpenChest(int32_t chestIndex) {
    // Returns before anything is counted, so a bad index cannot upset the totals that decide when
    // the box closes.
    if (chestIndex < 0 || chestIndex >= ChestsHeld() || !_chests[static_cast<size_t>(chestIndex)]) {
        return;
    }
    // Until an ad has been watched, clicking the prize's chest moves the prize to another closed
    // one. With the prize in 4 and chests 2, 4 and 7 closed, it goes to 2 or 7 and chest 4 pays
    // coins.
    if (!advertisementViewed && chestIndex == _bestPrizeIndex) {
        std::vector<int32_t> candidates = FindClosedChests();
        // The clicked chest's button is still on at this point, so it is in the list and has to be
        // taken out.
        candidates.erase(std::remove(candidates.begin(), candidates.end(), _bestPrizeIndex), candidates.end());
        // With no other closed chest to move to, the prize stays where it is and this chest holds it.
        if (!candidates.empty()) {
            _bestPrizeIndex = candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
        }
    }
    _openedChests += 1;
    // Entered before the animation starts; CoinsCollected or Collect removes it, and until then
    // the box cannot finish.
    _openingChests.insert(chestIndex);
    RewardLandingHaptic();

    const Engine::Ref<ChestItem>& chest = _chests[static_cast<size_t>(chestIndex)];
    std::string reward;
    if (chestIndex == _bestPrizeIndex && _bestPrize) {
        reward = _bestPrize->Name;
        chest->Open(_bestPrize->Icon, [box = Self()] {
            if (box) {
                box->RevealBestPrize();
            }
        });
    } else {
        // The upper bound is excluded, as the candidate index above also requires, so the draw is
        // 2 to 9 and the chest pays 10 to 45 in steps of five. A draw of 7 pays 35 and is reported
        // from "soft_35".
        const int32_t coins = 5 * Engine::Random::Range(2, 10);
        reward = "soft_" + std::to_string(coins);
        chest->Open(coins, [box = Self(), chestIndex, coins] {
            if (box) {
                box->PayCoins(chestIndex, coins);
            }
        });
    }
    chestCount += 1;
    RewardBoxTools::SendAnalytics("open_lootbox", Vorn::Dictionary{{"lootbox_id", std::string("keys")},
                                                                   {"lootbox_count", chestCount},
                                                                   {"reward", Env::ToAnalyticsId(reward)}});
}

void ChestsBox::RevealBestPrize() {
    RewardLandingHaptic();
    if (_bestPrize) {
        RewardBoxTools::ShowFitted(_rewardIcon, _bestPrize->Icon);
    }
    RewardBoxTools::CoverScreen(Self(), [box = Self()](const UIOverlay::OverlayInstancePtr& overlay) {
        // Closed before the box is checked, so the overlay does not stay up when the box is gone.
        overlay->Close();
        if (!box) {
            return;
        }
        // The prize's chest remains in _openingChests while this panel is up; Collect removes it.
        SetShown(box->_rewardPanel, true);
        if (Inventory* inventory = RewardBoxTools::TheInventory(); inventory != nullptr && box->_bestPrize) {
            inventory->Delivery()->ApplyPrize(box->_bestPrize);
        }
        if (ContentManager* content = RewardBoxTools::TheContent(); content != nullptr && box->_bestPrize) {
            const std::string name = box->_bestPrize->Name;
            // Looks up the catalogue entry with the prize's type and name for the room's context;
            // without a match the last received item stays unchanged.
            const auto infos = content->GetAvailableInfos(
                box->_bestPrize->GetAssetType(),
                [name](const ContentItemInfo& info) { return info.Name() == name; });
            if (!infos.empty() && box->mrContext != nullptr) {
                box->mrContext->SetLastItemReceived(infos.front());
            }
        }
        if (box->_particles) {
            box->_particles->gameObject().SetActive(true);
        }
        RewardBoxTools::PlaySound(AudioKeys::UI::ConfettiDrop);
    });
}

void ChestsBox::PayCoins(int32_t chestIndex, int32_t coins) {
    RewardLandingHaptic();
    Inventory* inventory = RewardBoxTools::TheInventory();
    if (inventory == nullptr) {
        // Even with nothing to pay into, the chest must leave _openingChests, or the box would
        // never close by itself.
        CoinsCollected(chestIndex);
        return;
    }
    // OpenChest has already checked the index, and this chest's own callback led here.
    const Engine::Ref<Engine::Transform> root = _chests[static_cast<size_t>(chestIndex)]->CoinsRoot();
    CounterHandOff::Run(
        [inventory, coins, root](Engine::Action<> callback) {
            inventory->AddBucks(coins, root, std::move(callback), "reward", "open_lootbox");
        },
        [box = Self(), chestIndex] {
            if (box) {
                box->CoinsCollected(chestIndex);
            }
        });
}

void ChestsBox::CoinsCollected(int32_t chestIndex) {
    CoinsHaptic();
    // Removed before UpdatePanels, which closes the box only when the set is empty.
    _openingChests.erase(chestIndex);
    UpdatePanels();
}

std::shared_ptr<Engine::Sequence> ChestsBox::CoinsHaptic() {
    auto sequence = Engine::Sequence::Create();
    // A count of 3 gives four pulses: one at once and three more, an interval apart. Below 1 there
    // are none.
    if (_coinsHapticCount >= 1) {
        sequence->AppendCallback([] { RewardLandingHaptic(); });
        for (int32_t i = 0; i < _coinsHapticCount; ++i) {
            sequence->AppendInterval(_coinsHapticInterval);
            sequence->AppendCallback([] { RewardLandingHaptic(); });
        }
    }
    sequence->SetTarget(*this);
    sequence->SetAutoKill(true);
    return sequence;
}

void ChestsBox::Collect() {
    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
    RewardBoxTools::CoverScreen(Self(), [box = Self()](const UIOverlay::OverlayInstancePtr& overlay) {
        overlay->Close();
        if (!box) {
            return;
        }
        // The panel must be hidden before UpdatePanels runs, because its final step does not
        // schedule the close while the reward is showing.
        SetShown(box->_rewardPanel, false);
        box->_openingChests.erase(box->_bestPrizeIndex);
        box->UpdatePanels();
    });
}

void ChestsBox::TryToShowInterstitialForKeys(int32_t chestIndex) {
    // Further clicks are ignored while an ad is pending, so one ad cannot be requested twice or
    // open two chests.
    if (inInterstitialProgress) {
        return;
    }
    inInterstitialProgress = true;
    RewardBoxTools::ShowAd(AdModule::Interstitial, "9ChestInterstitial", [box = Self(), chestIndex](AdActionResultType result) {
        if (!box) {
            return;
        }
        box->inInterstitialProgress = false;
        if (result == AdActionResultType::Success) {
            // Set before OpenChest, so the chest paid for with an ad keeps the prize if it holds
            // it. Any other result opens nothing and lets the player try again.
            box->advertisementViewed = true;
            box->OpenChest(chestIndex);
            box->UpdatePanels();
        }
    });
}

void ChestsBox::WatchAdButtonClick() {
    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
    RewardBoxTools::ShowAd(AdModule::RewardedVideo, "multiple_chests", [box = Self()](AdActionResultType result) {
        if (!box) {
            return;
        }
        if (result == AdActionResultType::NoInternet) {
            if (const std::shared_ptr<Env>& env = Env::Instance(); env != nullptr && env->UI() != nullptr) {
                env->UI()->Messages().ShowInfoBox(Vorn::ExtensionsBase::Translate("label_no_video"), [] {});
            }
        }
        if (result == AdActionResultType::Success) {
            box->advertisementViewed = true;
            if (Inventory* inventory = RewardBoxTools::TheInventory()) {
                inventory->AddKeys(kKeysForVideo, {}, {});
            }
        }
        // Runs on every outcome and after the keys are added: new keys replace the ask panel with
        // the key panel, and otherwise the ad button is reset.
        box->UpdatePanels();
    });
}

void ChestsBox::Decline() {
    RewardBoxTools::PlaySound(AudioKeys::UI::Click);
    // Set before Close, so a reward or ad callback that arrives during closing no longer changes
    // the panels.
    mboxClosing = true;
    Close();
    chestCount = 0;
}

void ChestsBox::UpdatePanels() {
    if (mboxClosing) {
        return;
    }
    Inventory* inventory = RewardBoxTools::TheInventory();
    // A missing inventory counts as no keys.
    const int32_t keys = inventory != nullptr ? inventory->Keys() : 0;
    if (_cakesPanel) {
        Engine::GameObject& panel = _cakesPanel->gameObject();
        // Acts only when the panel's state disagrees with the keys, so adding keys to a visible
        // panel does not replay its entrance.
        if (keys > 0 && !panel.activeSelf()) {
            panel.SetActive(true);
            _cakesPanel->Show({});
        } else if (keys <= 0 && panel.activeSelf()) {
            // The object is switched off only after the hide animation, which would otherwise not
            // be seen.
            _cakesPanel->Hide([panelRef = Engine::RefTo(&panel)] {
                if (panelRef) {
                    panelRef->SetActive(false);
                }
            });
        }
    }
    const bool ask = keys <= 0 && _openedChests != ChestsHeld();
    // Read before the panel changes, so the delayed decline button is prepared once per appearance
    // and not on each refresh.
    const bool askWasShown = IsShown(_askPanel);
    SetShown(_askPanel, ask);
    if (_openForAd) {
        _openForAd->Reset();
    }
    if (ask && !askWasShown) {
        if (_noThanks) {
            _noThanks->gameObject().SetActive(false);
        }
        if (_noThanksGroup) {
            _noThanksGroup->SetAlpha(0.0f);
        }
        TheScheduler()->CallMethodWithDelay(Self().Lock(), Engine::Action<>::Bind(this, &ChestsBox::NoThanksButtonAppearance),
                                            _noThanksDelay, false);
    }
    // Counting openings is not enough: the last chest may still be paying out, so the set of
    // pending chests must be empty as well.
    if (_openedChests == ChestsHeld() && _openingChests.empty() && !alreadyClosing) {
        RewardBoxTools::CoverScreen(Self(), [box = Self()](const UIOverlay::OverlayInstancePtr& overlay) {
            if (!box) {
                overlay->Close();
                return;
            }
            box->alreadyClosing = true;
            SetShown(box->_askPanel, false);
            if (IsShown(box->_rewardPanel)) {
                return;
            }
            // The overlay is kept up through the delay, then closed together with the box.
            TheScheduler()->CallMethodWithDelay(
                box.Lock(),
                [box, overlay] {
                    overlay->Close();
                    if (box) {
                        box->mboxClosing = true;
                        box->CloseSelf();
                    }
                },
                kFinalCloseDelay, false);
        });
    }
}

void ChestsBox::NoThanksButtonAppearance() {
    if (_noThanks) {
        // Activated at alpha zero, set when the ask panel appeared, so the button fades in.
        _noThanks->gameObject().SetActive(true);
    }
    if (_noThanksGroup) {
        Engine::Tween::To([group = _noThanksGroup] { return group ? group->alpha() : 0.0f; },
                          [group = _noThanksGroup](float alpha) {
                              if (group) {
                                  group->SetAlpha(alpha);
                              }
                          },
                          1.0f, _noThanksFadeDuration)
            ->SetTarget(*this)
            ->SetAutoKill(true);
    }
}

void ChestsBox::CloseSelf() {
    Close();
    chestCount = 0;
}

void ChestsBox::OnDestroy() {
    // Stops the appearance, haptic and fade tweens, which are targeted at the box.
    Engine::Tweens::Kill(*this, false);
    // The scheduler may already be gone at teardown. Pending calls have to be dropped because the
    // decline button's one is bound to the raw box pointer.
    if (const auto scheduler = Modules::General::Scheduler::InstanceIfExist()) {
        scheduler->UnscheduleAllMethodForTarget(this);
    }
}
