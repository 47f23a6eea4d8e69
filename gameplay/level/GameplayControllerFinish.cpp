// The obstacle hits, the finishing sequence and the road to the level's result.

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "ads_analytics/advertising/AdContractData.h"
#include "ads_analytics/advertising/AdvertisingManager.h"
#include "gameplay/GameplayEnv.h"
#include "gameplay/cream/CreamCreator.h"
#include "gameplay/finish/Confiture.h"
#include "gameplay/finish/ConfitureFallingPieces.h"
#include "gameplay/finish/FinalAnimatedBox.h"
#include "gameplay/finish/FinishingFlowConfig.h"
#include "gameplay/finish/LevelFailedBox.h"
#include "gameplay/level/GameplayController.h"
#include "shell/animation/TimedAnimations.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/env/Env.h"
#include "shell/advertising/AdsPlacements.h"
#include "shell/inventory/Inventory.h"
#include "shell/prizes/ContentDelivery.h"
#include "shell/rooms/GameplayRoomConfig.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/settings/OptionsPanel.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/storage/Timer.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/ui/UIOverlay.h"

namespace {

using Modules::Analytics::CommonEvents;
using Result = MetagameRoomContext::GameplaySessionResult;

// The overlay that covers the switch back to the metagame room.
constexpr Engine::Color kAbortOverlayColor{0.1607f, 0.5921f, 0.9568f, 1.0f};
// The overlay under which the lottery or the single chest opens.
constexpr Engine::Color kResultOverlayColor{0.16f, 0.59f, 0.953f, 1.0f};

// Every camera shake here takes this length, so a fatal and a non-fatal hit shake equally long.
constexpr float kCamShakeSeconds = 1.5f;

// Gives null when there is no environment or it holds no sound helper, so callers test the
// pointer. The caller does not own it and fetches it anew for each use instead of storing it.
SoundHelper* Sound() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env ? env->Sound().get() : nullptr;
}

// The returned handle lets a caller stop the sound later, as the fatal hit does with its break
// sound. It is empty when there is no sound helper.
std::optional<Engine::Guid> PlaySound(std::string_view key) {
    SoundHelper* sound = Sound();
    return sound ? sound->PlaySound(key, false) : std::nullopt;
}

// Stays silent when the player has switched vibration off in the options.
void FailureHaptic() {
    if (OptionsPanel::IsVibroEnabled()) {
        Engine::Haptics::Play(Engine::HapticType::Failure);
    }
}

// A move of the object by offset from where it is, along the curve.
void MoveBy(Engine::GameObject& object, const Engine::AnimationCurve& curve, Engine::Vector3 offset,
            Engine::Action<> onFinish) {
    // The target is computed from the position at the moment of the call. A second move of the
    // same object therefore has to start from the first one's onFinish, or it would aim from a
    // point halfway along the path.
    MovingAnimation::AddTo(object, curve, object.transform().position() + offset, std::move(onFinish));
}

}  // namespace

// Searched anew at each call and not cached. The result can be null, and the callers in this
// section treat the nozzle as optional.
Engine::Ref<SupplyAnimation> GameplayController::FindSupplyAnimation() const {
    return GetComponentInChildren<SupplyAnimation>(true);
}

std::shared_ptr<GameplayRoomConfig> GameplayController::RoomConfig() const {
    return GameplayEnv::RoomConfig();
}

// Null when there is no room config, when its flow reference is unset, or when the referenced
// asset is of another type. Callers then use a linear curve or leave the confiture out.
std::shared_ptr<const FinishingFlowConfig> GameplayController::FlowConfig() const {
    const std::shared_ptr<GameplayRoomConfig> config = RoomConfig();
    if (!config || !config->FinishingFlowConfig()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<const ::FinishingFlowConfig>(config->FinishingFlowConfig().Lock());
}

// Handles a hit that the level survives: combos are lost, the penalty timer starts and the supply
// stops. ContinueAfterFatalHit also runs through here, so a continued level pays the same penalty
// as an ordinary hit.
void GameplayController::ProcessNoFatalObstacle() {
    if (score) {
        score->ResetCombos();
    }
    _penaltyTimer = kPenaltySeconds;
    Valve->Supply(false, false);
    if (speedFXController) {
        speedFXController->TryToDecrease();
    }
    Engine::Ref<Engine::Animator> animator;
    // The search starts at the valve's parent, so an animator on a sibling of the valve is found
    // too. A valve without a parent takes the branch without an animator.
    if (Engine::Transform* valveParent = Valve->transform().parent()) {
        animator = valveParent->GetComponentInChildren<Engine::Animator>(true);
    }
    if (animator) {
        PlaySound(AudioKeys::Gameplay::Block);
        // The supply animation stands still while the "Go" animation plays. The timer below sets
        // the scale back to 1 after one second and plays the shake and the haptic only then.
        Valve->SetSupplyAnimationTimeScale(0.0f);
        animator->SetTrigger("Go");
        // The timer can outlast the controller, so its callback holds a Ref and tests it before
        // touching any member.
        const Engine::Ref<GameplayController> self = Engine::RefTo(this);
        Vorn::AutonomousTimer::Create(1.0f, [self] {
            if (!self) {
                return;
            }
            if (self->_camShake) {
                self->_camShake->Play(kCamShakeSeconds);
            }
            if (self->Valve) {
                self->Valve->SetSupplyAnimationTimeScale(1.0f);
            }
            FailureHaptic();
        });
    } else {
        // With no block animation to wait for, the shake and the haptic come at once.
        if (_camShake) {
            _camShake->Play(kCamShakeSeconds);
        }
        FailureHaptic();
    }
}

// Pauses the level and leaves the decision to the level-failed box: its two callbacks lead to
// ContinueAfterFatalHit or AbortAfterFatalHit. The result is not reported yet, because a continued
// level can still be won.
void GameplayController::ProcessFatalObstacle() {
    if (SoundHelper* sound = Sound()) {
        sound->StopMusic();
    }
    if (const Engine::Ref<SupplyAnimation> supply = FindSupplyAnimation()) {
        supply->PlayFailAnimation();
    }
    if (_camShake) {
        _camShake->Play(kCamShakeSeconds);
    }
    // Gameplay is paused before the box opens, so the level does not advance while the player
    // chooses. ContinueAfterFatalHit lifts the pause again.
    SetIsGameplayActive(false);
    if (speedFXController) {
        speedFXController->TryToDecrease();
    }
    Valve->Supply(false, false);
    Valve->SetSupplyAnimationTimeScale(0.0f);
    // The handle is kept in a member because both ways out of the box cut this sound short if it
    // is still playing.
    breakStickSound = PlaySound(AudioKeys::Gameplay::BreakStick);
    const std::shared_ptr<Env>& env = Env::Instance();
    const Engine::Ref<GameplayController> self = Engine::RefTo(this);
    const Engine::Action<> onContinue = [self] {
        if (self) {
            self->ContinueAfterFatalHit();
        }
    };
    // Both callbacks test the Ref, since the box may answer after the controller is gone.
    const Engine::Action<> onAbort = [self] {
        if (self) {
            self->AbortAfterFatalHit();
        }
    };
    if (!env || !env->UI() || !env->UI()->Messages().ShowLevelFail(0, 0, onContinue, onAbort)) {
        // Without the box no video can be offered: the level ends as when the box's countdown runs out.
        Engine::Log::Warning("GameplayController: the level-failed box could not be opened; the level is aborted");
        onAbort();
    }
}

// Undoes the fatal hit step by step: break sound off, fail animation off, music on. It then
// applies the non-fatal penalty and makes gameplay active as the last step, when everything else
// is back in place.
void GameplayController::ContinueAfterFatalHit() {
    SoundHelper* sound = Sound();
    // The sound may have ended by itself while the box was open, so the handle is checked for
    // active playback before it is stopped.
    if (sound && breakStickSound && sound->IsPlaybackActive(*breakStickSound)) {
        sound->StopSound(breakStickSound);
    }
    breakStickSound.reset();
    if (const Engine::Ref<SupplyAnimation> supply = FindSupplyAnimation()) {
        supply->StopFailAnimation();
    }
    if (sound) {
        sound->PlayMusic(AudioKeys::Music::MusicGameplay);
    }
    ProcessNoFatalObstacle();
    // The fatal hit froze the push animation; without an animator nothing else unfreezes it.
    Valve->SetSupplyAnimationTimeScale(1.0f);
    SetIsGameplayActive(true);
}

// Ends the level as lost and returns to the metagame room. Neither CompleteLevel nor the
// inventory's level index is touched, so the lost level does not count as passed.
void GameplayController::AbortAfterFatalHit() {
    // Reported before the room switch begins. This also sets finishTracked, so a later LeaveLevel
    // finds the finish already reported and returns false.
    TrackLevelFinish(CommonEvents::LevelResult::Fail, false);
    SoundHelper* sound = Sound();
    if (sound && breakStickSound && sound->IsPlaybackActive(*breakStickSound)) {
        sound->StopSound(breakStickSound);
    }
    breakStickSound.reset();
    if (const Engine::Ref<SupplyAnimation> supply = FindSupplyAnimation()) {
        supply->StopFailAnimation();
    }
    auto context = std::make_shared<MetagameRoomContext>(Result::Failed, nullptr);
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env || !env->UI() || !env->Rooms()) {
        return;
    }
    // The room is switched from the overlay's callback and not directly. The context is captured
    // by shared pointer because the callback can run after this function has returned.
    env->UI()->Overlay().Set(
        Engine::Ref<Engine::Object>(Engine::RefTo(this)), kAbortOverlayColor,
        [context](const std::shared_ptr<UIOverlay::OverlayInstance>& overlay) {
            // The environment is looked up again, as it may have changed between the request and
            // the callback.
            const std::shared_ptr<Env>& current = Env::Instance();
            if (!current || !current->Rooms()) {
                overlay->Close();
                return;
            }
            // On an accepted switch the overlay stays up until the switch calls back, which hides
            // the exchange of the rooms.
            const bool switching = current->Rooms()->SwitchToRoom<MetagameRoom>(true, context, [overlay] { overlay->Close(); });
            if (!switching) {
                // Another switch runs; the level stays paused and the overlay does not stay over it.
                overlay->Close();
            }
        });
}

// Clears the stage for the finish: the shapes except the last one and the conveyor root sink by
// 10, while the nozzle rises, changes its skin and comes back. An empty conveyor leaves the scene
// as it is.
void GameplayController::BreforeFinishPreparing() {
    const std::vector<Engine::Ref<Shape>>& shapes = Conveyour->Shapes();
    if (shapes.empty()) {
        return;
    }
    // The cream goes to the last shape but one: with five shapes that is index 3. This shape is
    // among those that sink, so it takes the cream along. A lone shape receives the cream itself
    // and stays in place.
    const Engine::Ref<Shape> target = shapes.size() >= 2 ? shapes[shapes.size() - 2] : shapes.back();
    const Engine::Ref<CreamCreator>& creator = Valve->creamCreator;
    if (creator) {
        // The mesh is detached and given its new parent before the creator is turned off and
        // deactivated, so it does not depend on the creator any more.
        if (const Engine::Ref<Engine::GameObject> mesh = creator->DetachCreamMesh(); mesh && target) {
            mesh->transform().SetParent(&target->transform(), true);
        }
        creator->TurnOff();
        creator->StopSound();
        creator->Deactivate();
    }
    const std::shared_ptr<const FinishingFlowConfig> flow = FlowConfig();
    const Engine::AnimationCurve moveOut = flow ? flow->SceneItemsMoveOutGraph : Engine::AnimationCurve::Linear(0, 0, 1, 1);
    const Engine::AnimationCurve moveIn = flow ? flow->SceneItemsMoveInGraph : Engine::AnimationCurve::Linear(0, 0, 1, 1);
    const Engine::Vector3 down = Engine::Vector3::down() * 10.0f;
    // Writing i + 1 < size leaves the last shape standing for the finale: of four shapes, 0, 1 and
    // 2 move. It also avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < shapes.size(); ++i) {
        if (shapes[i]) {
            MoveBy(shapes[i]->gameObject(), moveOut, down, {});
        }
    }
    if (const Engine::Ref<ConveyourRoot> root = GetComponentInChildren<ConveyourRoot>(true)) {
        MoveBy(root->gameObject(), moveOut, down, {});
    }
    const Engine::Ref<SupplyAnimation> nozzle = FindSupplyAnimation();
    if (!nozzle) {
        return;
    }
    const Engine::Ref<GameplayController> self = Engine::RefTo(this);
    const Engine::Ref<Engine::GameObject> nozzleObject = Engine::RefTo(&nozzle->gameObject());
    // The nozzle goes up by 4, swaps its skin at the top and comes down by 4, so it ends at the
    // height where it began. The second move is started from the first one's callback because
    // MoveBy measures from the current position.
    MoveBy(*nozzleObject, moveOut, Engine::Vector3::up() * 4.0f, [self, nozzleObject, moveIn] {
        if (!self || !nozzleObject) {
            return;
        }
        self->Valve->SwapToUnderstudySkin();
        MoveBy(*nozzleObject, moveIn, Engine::Vector3::up() * -4.0f, [self] {
            // The valve is stopped only once the nozzle is back down.
            if (self && self->Valve) {
                self->Valve->ForcedDownAndStop();
            }
        });
    });
}

// Stops the conveyor, sends the nozzle up and sets the jar on the last shape when the nozzle has
// arrived. The state is PreFinishingAnimation during the move and becomes FinishingAnimation only
// when there is a jar to press.
void GameplayController::SwitchToFinishingAnimation() {
    state = GameplayState::PreFinishingAnimation;
    currentValveState = ValveState::Off;
    // Remembered here because the jar, the confiture and the delivery box are all attached to this
    // shape. It is null for an empty conveyor, and later steps test for that.
    lastShape = Conveyour->Shapes().empty() ? Engine::Ref<Shape>() : Conveyour->Shapes().back();
    if (Valve->creamCreator) {
        Valve->creamCreator->StopSound();
    }
    PlaySound(AudioKeys::UI::Win);
    Conveyour->SetIsStopped(true);
    const Engine::Ref<SupplyAnimation> nozzle = FindSupplyAnimation();
    const std::shared_ptr<const FinishingFlowConfig> flow = FlowConfig();
    const Engine::AnimationCurve moveOut = flow ? flow->SceneItemsMoveOutGraph : Engine::AnimationCurve::Linear(0, 0, 1, 1);
    const Engine::Ref<GameplayController> self = Engine::RefTo(this);
    const auto onArrival = [self] {
        if (!self) {
            return;
        }
        // Without a jar there is nothing to press, so the delivery starts directly and
        // OnReadyToFinalize is not raised.
        if (!self->finalJar) {
            self->FinishAnimations();
            return;
        }
        self->state = GameplayState::FinishingAnimation;
        if (self->lastShape) {
            Engine::Transform& jar = self->finalJar->transform();
            // The local position, rotation and scale are reset after the new parent is set, which
            // puts the jar exactly at the shape's origin with the shape's own orientation and
            // size.
            jar.SetParent(&self->lastShape->transform(), false);
            jar.SetLocalPosition(Engine::Vector3::zero());
            jar.SetLocalRotation(Engine::Quaternion::identity());
            jar.SetLocalScale(Engine::Vector3::one());
        }
        self->finalJar->gameObject().SetActive(true);
        // Raised after the state change and the activation. The UI's hint timer started by this
        // event survives only in a finishing state.
        self->OnReadyToFinalize.Invoke();
    };
    if (nozzle) {
        MoveBy(nozzle->gameObject(), moveOut, Engine::Vector3::up() * 4.0f, onArrival);
    } else {
        // With no nozzle to move, the arrival step runs at once, so the sequence does not stall.
        onArrival();
    }
}

// Advances the finale by one frame: it turns the stage and counts presses. The first press brings
// the confiture, the second drops the pieces and starts the timers that end the sequence.
void GameplayController::MakeFinishingAnimation() {
    if (Engine::Transform* rig = Rig(); rig != nullptr && rig->parent() != nullptr) {
        // Scaling by the frame time keeps the turn independent of the frame rate: a frame of 0.02
        // seconds adds 0.7. The rig's parent is turned, so the rig goes along with it.
        rig->parent()->Rotate(Engine::Vector3::up(), 35.0f * Engine::Time::deltaTime(), Engine::Space::Self);
    }
    const Engine::Ref<CreamCreator>& creator = Valve->creamCreator;
    // The surface points are built from the cream mesh once and then reused by both confiture
    // steps. While there is no mesh, the attempt is repeated on the next call.
    if (!meshSurfacePoints && creator && creator->CreamMeshObject) {
        if (const auto filter = creator->CreamMeshObject->GetComponent<Engine::MeshFilter>(); filter && filter->sharedMesh()) {
            meshSurfacePoints = std::make_shared<MeshSurfacePoints>(*filter->sharedMesh());
        }
    }
    // Only the change from released to pressed counts. Touch values of true, true, false, true
    // give two presses, so holding the finger down does not run through both steps.
    const bool newPress = userTouchGameplay && !screenWasPressed;
    screenWasPressed = userTouchGameplay;
    if (!newPress) {
        return;
    }
    if (finalJar && finalJar->Worked()) {
        finalJar->Press({});
    }
    // The step counts even if the jar did not take the press. Values above 2 match no branch, so
    // further taps cannot start the closing timers twice.
    ++jarSteps;
    const std::shared_ptr<const FinishingFlowConfig> flow = FlowConfig();
    if (jarSteps == 1 && flow && lastShape) {
        const int32_t layer = lastShape->gameObject().layer();
        ConfitureFalling::Create(lastShape->transform(), layer, *flow);
        // The confiture on the cream needs the surface points as well. If they are absent, only
        // the falling confiture appears.
        if (creator && creator->CreamMeshObject && meshSurfacePoints) {
            Confiture::Create(creator->CreamMeshObject->transform(), layer, *flow, *meshSurfacePoints);
        }
    }
    if (jarSteps == 2) {
        // ConfitureFallingPieces::Create reports through this flag whether small pieces were made.
        // It stays false when the step is skipped.
        bool hasSmallPieces = false;
        if (flow && creator && creator->CreamMeshObject && lastShape) {
            ConfitureFallingPieces::Create(true, true, creator->CreamMeshObject->transform(), lastShape->gameObject().layer(),
                                           *flow, creator->CreamMeshObject, meshSurfacePoints, hasSmallPieces);
        }
        // Small pieces delay both timers by one second. The jar leaves after 1.0 and the sequence
        // ends after 1.7 seconds, or after 2.0 and 2.7, so the jar has 0.7 seconds to get out
        // either way.
        const float extra = hasSmallPieces ? 1.0f : 0.0f;
        const Engine::Ref<GameplayController> self = Engine::RefTo(this);
        Vorn::AutonomousTimer::Create(1.0f + extra, [self] {
            if (self && self->finalJar) {
                self->finalJar->GetOut();
            }
        });
        Vorn::AutonomousTimer::Create(1.7f + extra, [self] {
            if (self) {
                self->FinishAnimations();
            }
        });
        // Raised at the second press and not when the timers end, so the UI removes its hint right
        // away.
        OnFinalized.Invoke();
    }
}

// Seconds between the box's appearance and the level's completion. Unknown, the value used when no
// box was made, falls under the shorter wait.
float GameplayController::DeliveryWait(int32_t boxType) {
    return boxType == static_cast<int32_t>(FinalAnimatedBox::BoxType::Metall) ? 3.25f : 2.25f;
}

// An empty string means that no sound belongs to the type, and FinishAnimations then plays none.
const char* GameplayController::DeliverySound(int32_t boxType) {
    switch (static_cast<FinalAnimatedBox::BoxType>(boxType)) {
        case FinalAnimatedBox::BoxType::Common:
            return "Box";
        case FinalAnimatedBox::BoxType::Plastic:
            return "BoxPlastic";
        case FinalAnimatedBox::BoxType::Metall:
            return "BoxGold";
        case FinalAnimatedBox::BoxType::FastFood:
            return "BoxBurger";
        default:
            return "";
    }
}

// Puts the delivery box on the last shape, plays its sound and completes the level after a wait
// that depends on the box. The flag lets this run once, and LeaveLevel sets it too, so a timer
// still pending after a quit has no effect.
void GameplayController::FinishAnimations() {
    if (deliveryStarted) {
        return;
    }
    deliveryStarted = true;
    // This context carries only the delivered object's data. The UI's CompleteLevel copies that
    // data into a new context with the final result.
    auto context = std::make_shared<MetagameRoomContext>(Result::None, nullptr);
    int32_t boxType = static_cast<int32_t>(FinalAnimatedBox::BoxType::Unknown);
    if (_currentLevel) {
        context->SetTypeOfDeliveredObject(_currentLevel->TypeOfDeliveredObject);
        const Engine::Ref<Engine::GameObject>& boxTemplate = _currentLevel->FinishAnimationObject;
        if (boxTemplate && lastShape) {
            const Engine::Ref<Engine::GameObject> box = Engine::Instantiate(boxTemplate, &lastShape->transform(), false);
            if (box) {
                box->transform().SetLocalPosition(Engine::Vector3::up() * 0.3f);
                box->transform().SetLocalScale(Engine::Vector3::one());
                box->transform().SetLocalRotation(Engine::Quaternion::identity());
                if (const Engine::Ref<FinalAnimatedBox> animated = box->GetComponent<FinalAnimatedBox>()) {
                    // When no colours are returned, the context keeps the ones it was created
                    // with.
                    if (const std::optional<FinalAnimatedBox::BoxColor> colors = animated->ApplyRandomColors()) {
                        context->SetDeliveredObjectColor1(colors->Box);
                        context->SetDeliveredObjectColor2(colors->Tape);
                    }
                    boxType = static_cast<int32_t>(animated->TypeOfBox);
                }
            }
        }
    }
    if (const std::string_view sound = DeliverySound(boxType); !sound.empty()) {
        PlaySound(sound);
    }
    const Engine::Ref<GameplayController> self = Engine::RefTo(this);
    // The context is captured by shared pointer to live through the wait. The music fades even if
    // the controller is gone by then, while the completion needs the controller.
    Vorn::AutonomousTimer::Create(DeliveryWait(boxType), [self, context] {
        if (SoundHelper* sound = Sound()) {
            sound->FadeOutCurrentlyPlayingMusic(1.0f);
        }
        if (self) {
            self->OnLevelComplete(context);
        }
    });
}

// Decides what stands between the delivery and the result: the lottery is tried first, then the
// single chest, then nothing. A missing prize also leads straight to Complete, so an offer that
// cannot be filled does not hold up the level.
void GameplayController::OnLevelComplete(std::shared_ptr<MetagameRoomContext> mrContext) {
    SetIsGameplayActive(false);
    // Index 0 has to be excluded here, because 0 % frequency is 0 and the lottery would otherwise
    // match on the first level.
    if (IsExtraLevel() || GameplayEnv::CurrentLevelIndex() <= 0) {
        Complete(std::move(mrContext));
        return;
    }
    const Engine::Ref<GameplayController> self = Engine::RefTo(this);
    const Engine::Action<> complete = [self, mrContext] {
        if (self) {
            self->Complete(mrContext);
        }
    };
    const Inventory* inventory = GameplayEnv::TheInventory();
    const std::shared_ptr<ContentDelivery> delivery = inventory ? inventory->Delivery() : nullptr;
    if (IsLotteryAvailable()) {
        const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
        // The configured count is in addition to one certain prize: a setting of 2 asks for 3
        // prizes.
        const int32_t count = (balance ? balance->CountOfAdditionalPrizes() : 0) + 1;
        std::vector<Engine::Ref<ContentAsset>> prizes = delivery ? delivery->GetPrizes(count) : std::vector<Engine::Ref<ContentAsset>>{};
        if (prizes.empty()) {
            Complete(std::move(mrContext));
            return;
        }
        OpenOfferUnderOverlay([mrContext, prizes, complete](UIMessages& messages) {
            messages.ShowLottery(mrContext, prizes, complete);
        }, complete);
        return;
    }
    if (IsSingleChestAvailable()) {
        const Engine::Ref<ContentAsset> prize = delivery ? delivery->GetPrize(false) : Engine::Ref<ContentAsset>{};
        Engine::Log::Info(std::string("Prize for chest:") + (prize ? prize->Name : std::string("Null")));
        if (!prize) {
            Complete(std::move(mrContext));
            return;
        }
        // The chest is free until the first one has been received. After that it is free only
        // while the placement is scheduled as a free reward.
        const bool isFree = !IsFreeSingleChestReceived() || IsFreeSingleChestAvailable();
        OpenOfferUnderOverlay([mrContext, prize, isFree, complete](UIMessages& messages) {
            messages.ShowSingleChest(prize, mrContext, isFree, complete);
        }, complete);
        return;
    }
    Complete(std::move(mrContext));
}

// Runs either open or complete. Callers of this function hand complete to the offer box as well,
// so the level can go on after the box.
void GameplayController::OpenOfferUnderOverlay(Engine::Action<UIMessages&> open, Engine::Action<> complete) {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env || !env->UI()) {
        Engine::Log::Warning("GameplayController: no UI to offer the level's reward in; the level completes");
        complete();
        return;
    }
    env->UI()->Overlay().Set(Engine::Ref<Engine::Object>(Engine::RefTo(this)), kResultOverlayColor,
                             [open, complete](const std::shared_ptr<UIOverlay::OverlayInstance>& overlay) {
                                 const std::shared_ptr<Env>& current = Env::Instance();
                                 if (current && current->UI()) {
                                     open(current->UI()->Messages());
                                 } else {
                                     // If the UI vanished before the overlay's callback came, the
                                     // level completes without an offer instead of waiting for a
                                     // box that cannot open.
                                     complete();
                                 }
                                 // Closed after the box was asked to open, so the level does not
                                 // show through in between.
                                 overlay->Close();
                             });
}

namespace {

// A missing manager, missing settings and a failed lookup all give None. The availability checks
// read None as no offer, and the free check reads it as not free.
Modules::General::Abstraction::RewardedVideoShowingAdsState PlacementState(const std::string& placement) {
    using State = Modules::General::Abstraction::RewardedVideoShowingAdsState;
    const auto ads = Modules::Advertising::AdvertisingManager::Instance();
    if (!ads) {
        return State::None;
    }
    try {
        const auto settings = ads->GetPlacementSettings(placement);
        return settings ? settings->showAdsState : State::None;
    } catch (const std::exception& e) {
        Engine::Log::Warning("GameplayController: no rewarded schedule for '" + placement + "': " + e.what());
        return State::None;
    }
}

// Tells whether a rewarded video can be shown for the placement now, whereas PlacementState only
// tells how the placement is scheduled.
bool RewardedAvailable(const std::string& placement) {
    const auto ads = Modules::Advertising::AdvertisingManager::Instance();
    return ads && ads->IsAdModuleByPlacementAvailable(Modules::General::Abstraction::AdModule::RewardedVideo, placement);
}

}  // namespace

// Needs a schedule, the lottery switched on in the balance, a ready video and a matching level
// index. With a frequency of 5 the matching indices are 5, 10, 15 and so on.
bool GameplayController::IsLotteryAvailable() const {
    using State = Modules::General::Abstraction::RewardedVideoShowingAdsState;
    if (PlacementState(AbTest::AdsPlacements::LOTTERY) == State::None) {
        return false;
    }
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    if (!balance || !balance->IsLotteryEnabled()) {
        return false;
    }
    if (!RewardedAvailable(AbTest::AdsPlacements::LOTTERY)) {
        return false;
    }
    const int32_t frequency = balance->LotteryFrequency();
    // The test for a positive frequency comes first, so a zero turns the lottery off instead of
    // dividing by zero.
    return frequency > 0 && GameplayEnv::CurrentLevelIndex() % frequency == 0;
}

bool GameplayController::IsSingleChestAvailable() const {
    using State = Modules::General::Abstraction::RewardedVideoShowingAdsState;
    if (PlacementState(AbTest::AdsPlacements::CHEST) == State::None) {
        return false;
    }
    // Until the first chest was received it is free, so no video needs to be ready.
    if (IsFreeSingleChestReceived() && !RewardedAvailable(AbTest::AdsPlacements::CHEST)) {
        return false;
    }
    const Inventory* inventory = GameplayEnv::TheInventory();
    // Three or more keys rule the single chest out. A missing inventory counts as zero keys.
    return (inventory ? inventory->Keys() : 0) < 3;
}

bool GameplayController::IsFreeSingleChestAvailable() const {
    return PlacementState(AbTest::AdsPlacements::CHEST) ==
           Modules::General::Abstraction::RewardedVideoShowingAdsState::FreeReward;
}

// Only the presence of the key matters; its stored value is not read.
bool GameplayController::IsFreeSingleChestReceived() {
    return Engine::PlayerPrefs::HasKey(ISingleChestBox::kBubbleKey);
}

int32_t GameplayController::LevelStars() const {
    return perfectsController.LevelStarsCount(_currentLevel ? _currentLevel->MinStarsCount : 0);
}

// The single end point of a finished level. Several callbacks can lead here, and the flag lets
// only the first one through, so the level index advances once.
void GameplayController::Complete(std::shared_ptr<MetagameRoomContext> mrcontext) {
    if (completed) {
        return;
    }
    completed = true;
    CompleteLevel.Invoke(mrcontext);
    TrackLevelFinish(LevelStars() <= 0 ? CommonEvents::LevelResult::Fail : CommonEvents::LevelResult::Complete, true);
    if (Inventory* inventory = GameplayEnv::TheInventory()) {
        // Advanced last, so the listeners and the finish report run while the inventory still
        // holds this level's index.
        inventory->SetCurrentLevelIndex(inventory->CurrentLevelIndex() + 1);
        inventory->Save();
        // A kill right after the level must not lose it.
        Engine::PlayerPrefs::Save();
    }
}

// Closes the level when the player quits. True means that no finish was reported before, and the
// caller then has to send the report itself.
bool GameplayController::LeaveLevel() {
    const bool firstReport = !finishTracked;
    if (firstReport) {
        WriteSummary("leave", 0);
    }
    // These three flags block Complete, TrackLevelFinish and FinishAnimations, so timers and boxes
    // still pending cannot finish a level that was left.
    completed = true;
    finishTracked = true;
    deliveryStarted = true;
    return firstReport;
}

// An override of 0 is valid and pays nothing, while a negative one means that the level sets no
// reward of its own. The room config comes next, and 35 applies without a config.
int32_t GameplayController::CurrentLevelBucksReward() const {
    if (_currentLevel && _currentLevel->OverrideCoinsReward >= 0) {
        return _currentLevel->OverrideCoinsReward;
    }
    const std::shared_ptr<GameplayRoomConfig> config = RoomConfig();
    return config ? config->BaseLevelCoinsReward() : 35;
}

// Reports the finish once, to the common events and to the environment, and stores the summary
// between the two. Stars and reward are zero unless the result is Complete.
void GameplayController::TrackLevelFinish(CommonEvents::LevelResult result, bool complete) {
    if (finishTracked) {
        return;
    }
    finishTracked = true;
    reportedResult = result;
    // Levels are reported counting from 1, so index 0 becomes level 1.
    const int32_t levelNumber = GameplayEnv::CurrentLevelIndex() + 1;
    const double seconds = static_cast<double>(Engine::Time::realtimeSinceStartup() - _currentLevelStartTime);
    CommonEvents::SendLevelFinish(levelNumber, seconds, result, _currentLevel ? _currentLevel->Name : std::string());
    const bool won = result == CommonEvents::LevelResult::Complete;
    const int32_t stars = won ? LevelStars() : 0;
    // The cast cuts the fraction off: a progress of 0.567 is reported as 56.
    const int32_t progress = static_cast<int32_t>(ProgressWithOffset() * 100.0f);
    const int32_t reward = won ? CurrentLevelBucksReward() : 0;
    // Everything that was not a success counts as a mistake: 20 chunks with 17 successes give 3.
    // The lower bound keeps the count from going negative.
    const int32_t mistakes = std::max(0, perfectsController.TotalChunksCounter() - perfectsController.SuccessChunksCounter);
    const std::string text = complete ? "win" : "lose";
    WriteSummary(text, stars);
    if (const std::shared_ptr<Env>& env = Env::Instance()) {
        env->SendFinish(text, stars, mistakes, progress, reward);
    }
}

// Fills a local summary and assigns it as a whole, replacing an earlier one. The time stays 0 for
// a level that was left before it started.
void GameplayController::WriteSummary(const std::string& result, int32_t stars) {
    LevelSummary written;
    written.result = result;
    written.stars = stars;
    written.good = perfectsController.SuccessChunksCounter;
    written.failed = perfectsController.FailedChunksCounter;
    written.empty = perfectsController.EmptyChunksCounter;
    written.feverBonus = feverBonus;
    written.keys = keysPickedUp;
    written.coins = coinsPickedUp;
    written.seconds = _isStarted ? Engine::Time::time() - startGameTime : 0.0f;
    summary = written;
}
