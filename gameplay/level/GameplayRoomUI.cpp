/*
 * Connects the level's screen to the running GameplayController and leads from the level back to
 * the metagame room. Start subscribes to the controller's events, the background button passes the
 * player's touch to it, and Update moves the progress bar and the timer of the hold hint. The
 * controller is looked up through the current room at each use, so handlers have to cope with its
 * absence. Quitting, failing and completing all end in SwitchToMetagame, which changes rooms under
 * an overlay.
 */
#include "gameplay/level/GameplayRoomUI.h"

#include <algorithm>
#include <string>

#include "ads_analytics/advertising/AdvertisingManager.h"
#include "engine/core/MainThread.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "gameplay/GameplayEnv.h"
#include "gameplay/finish/LevelResultFailBox.h"
#include "gameplay/level/GameplayController.h"
#include "gameplay/level/Score.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/ui/UIOverlay.h"
#include "shell/vorn/ExtensionsBase.h"

namespace {

using Modules::General::Abstraction::AdModule;
using Result = MetagameRoomContext::GameplaySessionResult;
using State = GameplayController::GameplayState;

constexpr Engine::Color kTransitionOverlayColor{0.1607f, 0.5921f, 0.9568f, 1.0f};

std::shared_ptr<GameplayRoom> CurrentGameplayRoom() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env && env->Rooms() ? env->Rooms()->GameplayRoom() : nullptr;
}

SoundHelper* Sound() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env ? env->Sound().get() : nullptr;
}

void PlayClick() {
    if (SoundHelper* sound = Sound()) {
        sound->PlaySound(AudioKeys::UI::Click, false);
    }
}

// Empty when there is no controller. Comparing an empty optional with a state gives false, so
// callers need no separate null test.
std::optional<State> CurrentState() {
    const GameplayController* controller = GameplayRoomUI::Controller();
    return controller ? std::optional<State>(controller->State()) : std::nullopt;
}

// The only states in which the hint may appear by timer. HoldToCheck cancels the timer in every
// other one.
bool InFinishingHintState() {
    const std::optional<State> state = CurrentState();
    return state == State::FinishingSupplying || state == State::FinishingAnimation;
}

}  // namespace

// Null outside a gameplay room and also when the room's UI is of another type, because the cast is
// checked.
GameplayRoomUI* GameplayRoomUI::Current() {
    const std::shared_ptr<GameplayRoom> room = CurrentGameplayRoom();
    return room ? dynamic_cast<GameplayRoomUI*>(room->UI().Get()) : nullptr;
}

GameplayController* GameplayRoomUI::Controller() {
    const std::shared_ptr<GameplayRoom> room = CurrentGameplayRoom();
    return room ? dynamic_cast<GameplayController*>(room->Controller().Get()) : nullptr;
}

// A missing preference reads as 1, so the UI is shown until it is switched off explicitly.
bool GameplayRoomUI::IsUIEnabled() {
    return Engine::PlayerPrefs::GetInt(kUIEnabledKey, 1) == 1;
}

void GameplayRoomUI::SetIsUIEnabled(bool value) {
    Engine::PlayerPrefs::SetInt(kUIEnabledKey, value ? 1 : 0);
}

// Announces the UI to its room and wires the two buttons. The callbacks hold a Ref, so a click
// after the destruction does nothing.
void GameplayRoomUI::Awake() {
    if (const std::shared_ptr<GameplayRoom> room = CurrentGameplayRoom()) {
        room->OnUILoaded(Engine::Ref<Engine::Behaviour>(Engine::RefTo(this)));
    }
    const Engine::Ref<GameplayRoomUI> self = Engine::RefTo(this);
    if (_optionsButton) {
        _optionsButton->onClick.Add([self] {
            if (self) {
                self->OnOptionsClick();
            }
        });
    }
    if (_quitButton) {
        _quitButton->onClick.Add([self] {
            if (self) {
                self->OnQuitClick();
            }
        });
    }
}

// Sets the screen up for the current level. Without a controller the event subscriptions and the
// level's colours are skipped, while the touch, advertising and background handlers are still
// installed.
void GameplayRoomUI::Start() {
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    if (balance && !balance->IsCoinsBoxEnabled() && _coinsBoxProgressController) {
        _coinsBoxProgressController->gameObject().SetActive(false);
    }
    const Engine::Ref<GameplayRoomUI> self = Engine::RefTo(this);
    GameplayController* controller = Controller();
    if (controller != nullptr) {
        controller->CompleteLevel.Add([self](std::shared_ptr<MetagameRoomContext> context) {
            if (self) {
                self->CompleteLevel(std::move(context));
            }
        });
        controller->OnReadyToDecorate.Add([self] {
            if (self) {
                self->OnReadyToDecorate();
            }
        });
        controller->OnReadyToFinalize.Add([self] {
            if (self) {
                self->OnReadyToFinalize();
            }
        });
        controller->OnFinalized.Add([self] {
            if (self) {
                self->OnFinalized();
            }
        });
        _score = controller->Score();
    }
    if (_level) {
        // The index counts from 0 and the label from 1, so index 0 is shown as level 1.
        _level->SetText(Vorn::ExtensionsBase::Translate("label_level") +
                        std::to_string(GameplayEnv::CurrentLevelIndex() + 1));
    }
    const Engine::Ref<LevelAsset> level = controller ? controller->CurrentLevelAsset() : Engine::Ref<LevelAsset>();
    if (level) {
        if (_progressBarController) {
            _progressBarController->InitProgressBar(level->Icon, level->BaseUIColor);
        }
        if (_progressFill) {
            _progressFill->SetColor(level->BaseUIColor);
        }
    }
    // The level begins with the hint to hold visible. Hiding it with the first press is what
    // starts the game in OnBackgroundPointerDown.
    if (_holdToRoot) {
        _holdToRoot->gameObject().SetActive(true);
    }
    if (_holdToPlayLabel) {
        _holdToPlayLabel->gameObject().SetActive(true);
    }
    if (_holdToDecorateLabel) {
        _holdToDecorateLabel->gameObject().SetActive(false);
    }
    if (_backgroundButton) {
        _backgroundButton->PointerDown.Add([self] {
            if (self) {
                self->OnBackgroundPointerDown();
            }
        });
        _backgroundButton->PointerUp.Add([self] {
            if (self) {
                self->OnBackgroundPointerUp();
            }
        });
    }
    if (const auto ads = Modules::Advertising::AdvertisingManager::Instance()) {
        // The manager and both tokens are kept so that OnDestroy can take back exactly these
        // subscriptions, which are bound to this object.
        adManager = ads;
        adClickToken = ads->OnAdClick().Add(
            Engine::Action<AdModule>::Bind(this, &GameplayRoomUI::AdvertisingManager_OnAdClick));
    }
    backgroundToken = Modules::General::ZqApplicationStateRegister::AddOnApplicationEnteredBackground(
        Engine::Action<bool>::Bind(this, &GameplayRoomUI::OnApplicationEnteredBackground));
    if (const std::shared_ptr<Env>& env = Env::Instance()) {
        env->SendStart();
    }
    // The count is static and outlives the room, so it is set back for each new level.
    Env::continues = 0;
}

// The controller's events need no removal, since their callbacks test a Ref. The two subscriptions
// bound directly to this object do, or they would call into a destroyed one.
void GameplayRoomUI::OnDestroy() {
    // The manager is held weakly and may already be gone, in which case there is nothing to
    // unsubscribe from.
    if (const auto ads = adManager.lock()) {
        ads->OnAdClick().Remove(adClickToken);
    }
    Modules::General::ZqApplicationStateRegister::RemoveOnApplicationEnteredBackground(backgroundToken);
}

void GameplayRoomUI::Update() {
    if (_isHoldToTimerActive) {
        _holdToTimer += Engine::Time::deltaTime();
        HoldToCheck();
    }
    // The bar follows the progress only while gameplay is active, so it stands still during a
    // pause.
    if (GameplayController::IsGameplayActive() && _progressFill) {
        if (const GameplayController* controller = Controller()) {
            _progressFill->SetFillAmount(controller->ProgressWithOffset());
        }
    }
}

// Shows the finishing hint once the delay has passed in a finishing state. Before the delay it
// leaves the timer running, and outside those states it cancels the timer, so the hint cannot
// appear late in a later phase.
void GameplayRoomUI::HoldToCheck() {
    const bool finishing = InFinishingHintState();
    if (_holdToTimer >= _holdToDelay && finishing) {
        if (_holdToRoot) {
            _holdToRoot->gameObject().SetActive(true);
        }
        if (_holdToDecorateLabel) {
            _holdToDecorateLabel->gameObject().SetActive(true);
        }
        if (_holdToPlayLabel) {
            _holdToPlayLabel->gameObject().SetActive(false);
        }
        _holdToTimer = 0.0f;
        _isHoldToTimerActive = false;
    } else if (!finishing) {
        _holdToTimer = 0.0f;
        _isHoldToTimerActive = false;
    }
}

void GameplayRoomUI::StartHoldToTimer() {
    _holdToTimer = 0.0f;
    _isHoldToTimerActive = true;
}

// The first press hides the hint and starts the game. The same press is also passed on as a touch,
// so the player does not have to lift the finger and press again.
void GameplayRoomUI::OnBackgroundPointerDown() {
    GameplayController* controller = Controller();
    if (_holdToRoot && _holdToRoot->gameObject().activeSelf()) {
        _holdToRoot->gameObject().SetActive(false);
        // The hint appears in the finishing phase too, where a press only hides it and must not
        // start the game again.
        if (controller != nullptr && controller->State() == State::Process) {
            if (_gamePanel) {
                _gamePanel->SetActive(true);
            }
            controller->StartGame();
        }
    }
    _holdToTimer = 0.0f;
    // Each press restarts the wait from zero while the jar waits for its taps. After the finale is
    // finalized no new wait begins.
    _isHoldToTimerActive = !_isFinilizing && CurrentState() == State::FinishingAnimation;
    if (controller != nullptr) {
        controller->SetUserTouchGameplay(true);
    }
}

void GameplayRoomUI::OnBackgroundPointerUp() {
    GameplayController* controller = Controller();
    if (controller != nullptr) {
        controller->SetUserTouchGameplay(false);
    }
    // Letting go while supplying starts the wait for the hint. It counts from zero because the
    // press before it had cleared the timer.
    if (CurrentState() == State::FinishingSupplying) {
        _isHoldToTimerActive = true;
    }
}

// A player who is already holding needs no reminder, so neither the text nor the timer is set
// then.
void GameplayRoomUI::OnReadyToDecorate() {
    const GameplayController* controller = Controller();
    if (controller != nullptr && controller->UserTouchGameplay()) {
        return;
    }
    if (_holdToDecorateLabel) {
        _holdToDecorateLabel->SetText(Vorn::ExtensionsBase::Translate("label_hold_to_decorate"));
    }
    StartHoldToTimer();
}

void GameplayRoomUI::OnReadyToFinalize() {
    if (_holdToDecorateLabel) {
        _holdToDecorateLabel->SetText(Vorn::ExtensionsBase::Translate("label_tap_to_finalize"));
    }
    StartHoldToTimer();
}

void GameplayRoomUI::OnFinalized() {
    if (_holdToRoot) {
        _holdToRoot->gameObject().SetActive(false);
    }
    _holdToTimer = 0.0f;
    _isHoldToTimerActive = false;
    // The controller can remain in FinishingAnimation for a while after this. The flag keeps
    // further presses in that time from bringing the hint back.
    _isFinilizing = true;
}

void GameplayRoomUI::OnFeverModeStarts() {
    if (feverUI) {
        feverUI->PlayStart();
    }
}

// A fever that earned no coins ends without a closing animation.
void GameplayRoomUI::OnFeverModeFinished(int32_t prizeCoinsCount, bool isPerfect) {
    if (prizeCoinsCount == 0 || !feverUI) {
        return;
    }
    feverUI->PlayFinish(prizeCoinsCount, isPerfect, {});
}

// Only the opacity changes; the objects stay active and keep updating.
void GameplayRoomUI::ToggleUI(bool isOn) {
    if (_gameCanvasGroup) {
        _gameCanvasGroup->SetAlpha(isOn ? 1.0f : 0.0f);
    }
}

void GameplayRoomUI::UpdateFontColors(Engine::Color color) {
    for (const Engine::Ref<Engine::Text>& text : _texts) {
        if (text) {
            text->SetColor(color);
        }
    }
}

// The choice is stored first and then read back, so the screen shows what the preference holds.
void GameplayRoomUI::UIVisibilityChangeHandler(bool isVisible) {
    SetIsUIEnabled(isVisible);
    ToggleUI(IsUIEnabled());
}

// Pauses the level before the panel opens. The touch is released as well, so the level does not
// resume as if the finger were still down.
void GameplayRoomUI::OnOptionsClick() {
    PlayClick();
    if (SoundHelper* sound = Sound()) {
        sound->StopMusic();
    }
    GameplayController::SetIsGameplayActive(false);
    if (GameplayController* controller = Controller()) {
        controller->StopSound();
        controller->SetUserTouchGameplay(false);
        // The valve is left alone during FinishingSupplying; in the other states its supply is cut
        // along with the pause.
        if (controller->State() != State::FinishingSupplying && controller->Valve) {
            controller->Valve->Supply(false, false);
        }
    }
    if (_optionsPanel) {
        _optionsPanel->Show();
    }
}

// Only a banner click pauses the level and opens the options panel. Clicks on other advertising
// modules are ignored.
void GameplayRoomUI::AdvertisingManager_OnAdClick(AdModule adModule) {
    if (adModule != AdModule::Banner) {
        return;
    }
    GameplayController::SetIsGameplayActive(false);
    if (_optionsPanel) {
        _optionsPanel->Show();
    }
}

void GameplayRoomUI::OnApplicationEnteredBackground(bool isEntered) {
    if (!isEntered) {
        return;
    }
    // The report comes on the Android side's thread; the touch flag belongs to the main thread, which runs
    // a frame before the app is suspended.
    const auto release = [] {
        if (GameplayController* controller = Controller()) {
            controller->SetUserTouchGameplay(false);
        }
    };
    if (Engine::MainThread::IsCurrent()) {
        release();
    } else {
        Engine::MainThreadQueue::Post(release);
    }
}

// Shared by quitting, failing and completing; the context tells the metagame room how the level
// ended. Without a UI the call does nothing and the level stays open.
void GameplayRoomUI::SwitchToMetagame(std::shared_ptr<MetagameRoomContext> context) {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env || !env->UI()) {
        return;
    }
    env->UI()->Overlay().Set(
        Engine::Ref<Engine::Object>(Engine::RefTo(this)), kTransitionOverlayColor,
        [context](const std::shared_ptr<UIOverlay::OverlayInstance>& overlay) {
            const std::shared_ptr<Env>& current = Env::Instance();
            // An accepted switch closes the overlay through its own callback once it is done.
            if (!current || !current->Rooms() ||
                !current->Rooms()->SwitchToRoom<MetagameRoom>(true, context, [overlay] { overlay->Close(); })) {
                // A refused switch leaves the level paused, without the overlay over it.
                overlay->Close();
            }
        });
}

// Leaves the level as failed. The music fades, sounds stop and the touch is released before the
// switch is requested.
void GameplayRoomUI::OnQuitClick() {
    PlayClick();
    if (SoundHelper* sound = Sound()) {
        sound->FadeOutCurrentlyPlayingMusic(1.0f);
    }
    auto context = std::make_shared<MetagameRoomContext>(Result::Failed, nullptr);
    GameplayController* controller = Controller();
    if (controller != nullptr) {
        controller->StopSound();
        controller->SetUserTouchGameplay(false);
    }
    SwitchToMetagame(context);
    const int32_t progress = controller ? static_cast<int32_t>(controller->ProgressWithOffset() * 100.0f) : 0;
    // LeaveLevel answers true only if no finish was reported yet, which keeps a level from being
    // reported twice. Without a controller nothing could have been reported, so the event goes out
    // with a progress of 0.
    if (controller == nullptr || controller->LeaveLevel()) {
        if (const std::shared_ptr<Env>& env = Env::Instance()) {
            env->SendFinish("leave", 0, 0, progress, 0);
        }
    }
}

// Turns the controller's completion into the box the player sees: no stars lead to the fail box,
// one or more to the completion box. Either box ends in SwitchToMetagame.
void GameplayRoomUI::CompleteLevel(std::shared_ptr<MetagameRoomContext> mrcontext) {
    GameplayController* controller = Controller();
    int32_t stars = controller ? controller->PerfectsController().LevelStarsCount() : 0;
    // With the UI hidden in such a build, no box is shown and the room changes at once.
    if (Env::IsUABuild() && !IsUIEnabled()) {
        // A new context is needed because the incoming one carries no final result. The received
        // item and the delivered object's data are copied over.
        auto context = std::make_shared<MetagameRoomContext>(Result::Completed, mrcontext->LastItemReceived());
        context->SetTypeOfDeliveredObject(mrcontext->TypeOfDeliveredObject());
        context->SetDeliveredObjectColor1(mrcontext->DeliveredObjectColor1());
        context->SetDeliveredObjectColor2(mrcontext->DeliveredObjectColor2());
        SwitchToMetagame(context);
        return;
    }
    if (_gamePanel) {
        _gamePanel->SetActive(false);
    }
    if (controller && controller->CurrentLevelAsset()) {
        // The level's minimum lifts the earned stars: 0 earned with a minimum of 1 gives 1, and
        // the level counts as completed.
        stars = std::max(stars, controller->CurrentLevelAsset()->MinStarsCount);
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env || !env->UI()) {
        return;
    }
    const Engine::Ref<GameplayRoomUI> self = Engine::RefTo(this);
    if (stars <= 0) {
        GameplayController::SetIsGameplayActive(false);
        env->UI()->Overlay().Set(
            Engine::Ref<Engine::Object>(self), kTransitionOverlayColor,
            [self](const std::shared_ptr<UIOverlay::OverlayInstance>& overlay) {
                const std::shared_ptr<Env>& current = Env::Instance();
                overlay->Close();
                if (!current || !current->UI()) {
                    return;
                }
                // Used both when the box closes and when it cannot be opened, so the player gets
                // back to the metagame room either way.
                const Engine::Action<> onClose = [self] {
                    if (self) {
                        self->SwitchToMetagame(std::make_shared<MetagameRoomContext>(Result::Failed, nullptr));
                    }
                };
                if (!current->UI()->Messages().ShowLevelResultFailBox(onClose)) {
                    // Without the box the level goes back as when it closes.
                    onClose();
                }
            });
        return;
    }
    const bool extra = controller && controller->IsExtraLevel();
    auto context = std::make_shared<MetagameRoomContext>(extra ? Result::CompletedExtraLevel : Result::Completed,
                                                         mrcontext->LastItemReceived());
    context->SetTypeOfDeliveredObject(mrcontext->TypeOfDeliveredObject());
    context->SetDeliveredObjectColor1(mrcontext->DeliveredObjectColor1());
    context->SetDeliveredObjectColor2(mrcontext->DeliveredObjectColor2());
    // The stars, coins and context are fixed here and captured by value, because the overlay's
    // callback may run later.
    const int32_t coins = controller ? controller->CurrentLevelBucksReward() : 0;
    const auto boxType = extra ? ILevelCompleteBox::LevelCompleteBoxType::Extra : ILevelCompleteBox::LevelCompleteBoxType::Default;
    env->UI()->Overlay().Set(
        Engine::Ref<Engine::Object>(self), kTransitionOverlayColor,
        [self, stars, coins, context, boxType](const std::shared_ptr<UIOverlay::OverlayInstance>& overlay) {
            const std::shared_ptr<Env>& current = Env::Instance();
            overlay->Close();
            if (!current || !current->UI()) {
                return;
            }
            current->UI()->Messages().ShowLevelCompletion(
                stars, coins, context, boxType, [self](std::shared_ptr<MetagameRoomContext> levelQuitContext) {
                    if (!self) {
                        return;
                    }
                    // The context that the box returns is used instead of the one passed in. It
                    // can be null, and the return then carries no item and no data of the
                    // delivered object.
                    auto back = std::make_shared<MetagameRoomContext>(
                        Result::Completed, levelQuitContext ? levelQuitContext->LastItemReceived() : nullptr);
                    if (levelQuitContext) {
                        back->SetTypeOfDeliveredObject(levelQuitContext->TypeOfDeliveredObject());
                        back->SetDeliveredObjectColor1(levelQuitContext->DeliveredObjectColor1());
                        back->SetDeliveredObjectColor2(levelQuitContext->DeliveredObjectColor2());
                    }
                    self->SwitchToMetagame(back);
                });
        });
}
