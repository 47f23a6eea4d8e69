/*
 * Runs one level on a conveyor: builds it, moves the belt and supplies cream each frame, and leads
 * it through to its finishing phases. Awake subscribes to ads and app state, Start registers with
 * the room, CreateScene builds the level and StartGame lets play begin. From then on Tick is the
 * centre: currentValveState and state decide together whether the belt moves and cream flows, and
 * a ray under the valve reads tagged markers that change both. Callbacks from the conveyor and the
 * cream feed the score, the effects and the inventory.
 */
#include "gameplay/level/GameplayController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ads_analytics/advertising/AdvertisingManager.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/haptics/Haptics.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "gameplay/GameplayEnv.h"
#include "gameplay/cream/CreamCreator.h"
#include "gameplay/level/GameplayRoomUI.h"
#include "gameplay/level/LevelDecorations.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/env/GameplayRules.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomConfig.h"
#include "shell/rooms/RoomManager.h"
#include "shell/settings/OptionsPanel.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/storage/TemplateTools.h"

namespace {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::ZqApplicationStateRegister;

// Null without an environment or a sound helper. The pointer does not keep the helper alive, so
// callers use it at once.
SoundHelper* Sound() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env ? env->Sound().get() : nullptr;
}

// The returned id is what a later StopSound needs; it is empty when nothing could be played.
std::optional<Engine::Guid> PlaySound(std::string_view key) {
    SoundHelper* sound = Sound();
    return sound ? sound->PlaySound(key, false) : std::nullopt;
}

void PlayMusic(std::string_view key) {
    if (SoundHelper* sound = Sound()) {
        sound->PlayMusic(key);
    }
}

}  // namespace

bool GameplayController::IsVibroEnabled() {
    return OptionsPanel::IsVibroEnabled();
}

void GameplayController::Awake() {
    if (keyShineEffectRoot) {
        keyShineEffectRoot->gameObject().SetActive(false);
    }
    if (coinShineEffectRoot) {
        coinShineEffectRoot->gameObject().SetActive(false);
    }
    if (const std::shared_ptr<Modules::General::Abstraction::IAdvertisingManager> ads =
            Modules::Advertising::AdvertisingManager::Instance()) {
        // Held weakly, so the controller does not prolong the manager's life, and OnDestroy
        // unsubscribes only if the manager still exists.
        adManager = ads;
        adShowToken = ads->OnAdShow().Add(
            Engine::Action<AdModule, AdActionResultType>::Bind(this, &GameplayController::AdvertisingManager_OnAdShow));
        adHideToken = ads->OnAdHide().Add(
            Engine::Action<AdModule, AdActionResultType>::Bind(this, &GameplayController::AdvertisingManager_OnAdHide));
    }
    backgroundToken = ZqApplicationStateRegister::AddOnApplicationEnteredBackground(
        Engine::Action<bool>::Bind(this, &GameplayController::OnApplicationEnteredBackground));
}

void GameplayController::Start() {
    // The room builds its chosen level on the controller it is handed, so the controller registers once
    // every object of the level scene has woken; it comes first in the scene, so the HUD starts after it.
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->Rooms()) {
        if (const std::shared_ptr<GameplayRoom> room = env->Rooms()->GameplayRoom()) {
            room->OnGameplayLoaded(Engine::Ref<Engine::Behaviour>(Engine::RefTo(this)));
        }
    }
}

void GameplayController::OnDestroy() {
    if (const auto ads = adManager.lock()) {
        ads->OnAdShow().Remove(adShowToken);
        ads->OnAdHide().Remove(adHideToken);
    }
    // This registration is static and separate from the ad manager, so it is removed whether or
    // not the manager is still there.
    ZqApplicationStateRegister::RemoveOnApplicationEnteredBackground(backgroundToken);
    if (keyShineEffectRoot) {
        Engine::Tweens::Kill(*keyShineEffectRoot);
    }
}

void GameplayController::CreateScene(const Engine::Ref<LevelAsset>& levelAsset) {
    // Both refusals come before the score is created. Tick does nothing without a score, so a
    // controller whose first build fails stays idle.
    if (!levelAsset || !Conveyour || !Valve) {
        Engine::Log::Error("GameplayController: no level is built without a level asset, a conveyor and a valve");
        return;
    }
    // Must be set before the first started frame, because RaycastTheTape looks only at this layer.
    _raycastMask = Engine::LayerMask::GetMask({kRaycastLayer});
    Engine::Transform* parent = spawnPoint ? spawnPoint.Get() : &transform();
    _currentLevel = Vorn::TemplateTools::Instantiate(*parent, levelAsset);
    if (!_currentLevel) {
        Engine::Log::Error("GameplayController: the level asset could not be instantiated");
        return;
    }
    // A fresh scorer, so no half-finished fever section carries over into this level.
    feverModeHelper = ::FeverModeHelper();
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    // Without balance data the target time is 0 and the belt runs at normal speed.
    const float targetTime = balance ? balance->GetTimeToFinish(*_currentLevel) : 0.0f;
    speedScale = balance ? balance->GameplaySpeed() : 1.0f;
    // The small margin over 1 keeps rounding in the speed value from switching the particles on at
    // normal speed.
    if (speedParticles) {
        speedParticles->SetActive(speedScale > 1.0001f && GameplayEnv::EffectsEnabled());
    }
    // A target of 30 seconds at speed 1 gives about 9 chunks, at speed 1.5 about 14. A target of 0
    // would give -1, so the result is held at 1 or more.
    const float averageChunksCount = std::max(1.0f, targetTime * speedScale * 0.33333f - 1.0f);
    // A generator of another type fails the cast and reaches the conveyor as an empty reference.
    Engine::Ref<ShapeGenerator> generator(std::dynamic_pointer_cast<ShapeGenerator>(_currentLevel->Generator.Lock()));
    Conveyour->Init(generator, Valve->creamCreator, averageChunksCount,
                    Conveyor::ChunkFinishedCallback::Bind(this, &GameplayController::Conveyour_OnChunkFinished),
                    Conveyor::TouchCallback::Bind(this, &GameplayController::Conveyour_OnKeyTouched),
                    Conveyor::TouchCallback::Bind(this, &GameplayController::Conveyour_OnCoinTouched));
    Valve->Init(Conveyour, levelAsset->ValveAssetOverrideName,
                CreamCollisionCallback::Bind(this, &GameplayController::CreamCollisionHandler));
    SetIsGameplayActive(true);
    if (SceneVisual) {
        // The level's own colour schemes take precedence; only a level without them takes part in
        // the periodic change.
        if (!_currentLevel->ColorSchemes.empty()) {
            SceneVisual->ApplyRandomColorScheme(_currentLevel->ColorSchemes);
        } else {
            SceneVisual->ApplyNextColorSchemeWithPeriod(::SceneVisual::COLOR_SCHEMES_PERIOD);
        }
        // Remembered so that the end of a fever section can bring the level's colours back.
        visualColorScheme = SceneVisual->CurrentScheme();
    }
    if (!_currentLevel->CreamSkinName.empty() && Valve->creamCreator) {
        Valve->creamCreator->SetCreamSkinWithoutSaving(_currentLevel->CreamSkinName);
    }
    const GameplayRules* rules = GameplayEnv::Rules();
    // Score per tick is 1 without rules; otherwise the fast or the normal value, by the game mode.
    const int32_t perTick = rules == nullptr                  ? 1
                            : rules->FastGame.Value() ? rules->ScorePerTickFastGame.Value()
                                                      : rules->ScorePerTickNormalGame.Value();
    // Creating the score is what lets Tick start working, so the conveyor and the valve are
    // initialised before it.
    score = std::make_shared<::Score>(targetTime, static_cast<float>(perTick), speedScale);
    if (const Engine::Ref<SupplyAnimation> supply = FindSupplyAnimation()) {
        supply->StopFailAnimation();
    }
    state = GameplayState::Process;
    if (const ContentManager* content = GameplayEnv::Content()) {
        const std::string playerSkin = rules ? rules->CreamSkin.Value() : std::string();
        if (const auto item = content->LoadRandomContentItem(ContentAsset::AssetType::CreamSkin, true, {playerSkin})) {
            // Only kept here; MoveCamera puts this skin on once the camera has reached its
            // finishing place.
            finishingSkin = Engine::Ref<CreamSkinAsset>::Cast(item->Asset());
        }
        const Inventory* inventory = GameplayEnv::TheInventory();
        const std::string valveName = inventory ? inventory->ValveName().value_or(std::string()) : std::string();
        if (const auto item =
                content->LoadRandomContentItem(ContentAsset::AssetType::Valve, true, {valveName, "pony", "cat"})) {
            Valve->SetUnderstudySkin(Engine::Ref<ValveAsset>::Cast(item->Asset()));
        }
    }
    if (_currentLevel->FinalJar) {
        const Engine::Ref<Engine::GameObject> jar = Engine::Instantiate(_currentLevel->FinalJar);
        // The jar is created ahead of time and hidden. A prefab without the FinalJar component
        // leaves finalJar empty, but its instance is hidden all the same.
        finalJar = jar ? jar->GetComponent<::FinalJar>() : Engine::Ref<::FinalJar>();
        if (jar) {
            jar->SetActive(false);
        }
    }
    PlayMusic(AudioKeys::Music::MusicGameplay);
}

void GameplayController::StartGame() {
    // Switches Tick from merely carrying the belt along to the full game step.
    _isStarted = true;
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env && env->PassLevel()) {
        env->PassLevel()->lastLevelIndex = GameplayEnv::CurrentLevelIndex();
    }
    _currentLevelStartTime = Engine::Time::realtimeSinceStartup();
    startGameTime = Engine::Time::time();
    // The index counts from 0 and the report from 1, so the first level is sent as 1.
    Modules::Analytics::CommonEvents::SendLevelStart(GameplayEnv::CurrentLevelIndex() + 1,
                                                     _currentLevel ? _currentLevel->Name : std::string());
    if (Conveyour) {
        Conveyour->Go();
    }
}

// Stops the fever sound alone. Clearing the id keeps a later call from naming a sound that was
// already stopped.
void GameplayController::StopSound() {
    if (SoundHelper* sound = Sound()) {
        sound->StopSound(feverModeSoundGuid);
    }
    feverModeSoundGuid.reset();
}

// Any missing link on the way to the room's context counts as an ordinary level.
bool GameplayController::IsExtraLevel() const {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env || !env->Rooms()) {
        return false;
    }
    const std::shared_ptr<GameplayRoom> room = env->Rooms()->GameplayRoom();
    return room && room->Context() && room->Context()->IsExtraLevel();
}

void GameplayController::Update() {
    Tick();
}

// One game step: choose whether the belt moves and cream flows, let the phase and the penalty
// override that, move and supply, then run the work of the current finishing phase and check for
// fever and finish.
void GameplayController::Tick() {
    if (!Conveyour || !Valve || !score) {
        return;
    }
    if (!_isStarted) {
        // The belt carries the first shapes past the idle nozzle.
        Conveyour->UpdateSelf(speedScale);
        return;
    }
    // While gameplay is inactive the whole step stands still, including the penalty timer and the
    // camera move.
    if (!IsGameplayActive()) {
        return;
    }
    // Tick only lowers this flag when the button or finger is up; it does not raise it.
    if (!Engine::Input::GetMouseButton(0)) {
        userTouchGameplay = false;
    }

    bool advance = false;
    bool cream = false;
    bool impressive = true;
    // Manual play moves the belt always and pours while touched. In FinishingTimelaps the touch
    // moves the belt instead, and since Supply is only reached when the belt moves, releasing
    // stops both.
    switch (currentValveState) {
        case ValveState::Manual:
            advance = true;
            cream = userTouchGameplay;
            break;
        case ValveState::Off:
            advance = true;
            break;
        case ValveState::FinishingTimelaps:
            advance = userTouchGameplay;
            cream = true;
            impressive = false;
            // Cleared so that a penalty left from play cannot hold back cream during the finish.
            _penaltyTimer = 0.0f;
            if (const Engine::Ref<CreamCreator>& creator = Valve->creamCreator) {
                if (userTouchGameplay) {
                    creator->StartSound();
                } else {
                    creator->StopSound();
                }
            }
            break;
        case ValveState::None:
            impressive = true;
            break;
    }
    // In these two phases the phase wins over the valve state: the belt runs on towards the finish
    // marker without cream.
    if (state == GameplayState::CameraFinishMoving) {
        Valve->Supply(false, false);
        advance = true;
        cream = false;
    } else if (state == GameplayState::WaitingForValve) {
        advance = true;
        cream = false;
    }
    // The penalty stops the cream but not the belt. The frame in which the timer runs out is still
    // without cream: with 0.01 left and a 0.016 second frame, pouring resumes in the next one.
    if (_penaltyTimer > 0.0f) {
        _penaltyTimer -= Engine::Time::deltaTime();
        cream = false;
    }
    if (advance) {
        Conveyour->UpdateSelf(speedScale);
        // The score's own update pauses in the fever zone, so the section does not use up the
        // level's progress.
        if (!isTubeInFeverZone) {
            score->Update();
        }
        // The cream choice was made before this ray, so a marker met now may change the valve
        // state, but Supply below still follows the earlier choice.
        RaycastTheTape();
        Valve->Supply(cream, impressive);
    } else {
        // The ray is cast even while the belt stands, so a marker already under the valve is still
        // noticed.
        RaycastTheTape();
    }
    // Needs both: in FinishingTimelaps cream is true even without a touch, and only the standing
    // belt turns the particles off.
    Valve->TurnParticles(advance && cream);

    // Tested again after the ray, so when the prefinish marker is met the camera starts moving in
    // the same frame.
    if (state == GameplayState::CameraFinishMoving) {
        MoveCamera();
    }
    if (state == GameplayState::FinishingSupplying || state == GameplayState::PreFinishingAnimation) {
        if (Engine::Transform* rig = Rig(); rig != nullptr && rig->parent() != nullptr) {
            // Turns the holder and not the rig, so the camera circles the last shape at 30 degrees
            // a second, a full turn in 12 seconds.
            rig->parent()->Rotate(Engine::Vector3::up(), 30.0f * Engine::Time::deltaTime(), Engine::Space::Self);
        }
    }
    if (state == GameplayState::FinishingAnimation) {
        MakeFinishingAnimation();
    }
    // The belt announces the section and its chunk total; the test keeps a section already being
    // scored from being started again.
    if (Conveyour->FeverModeEnabled() && !feverModeHelper.IsActuallyEnabled()) {
        feverModeHelper.Start(Conveyour->FeverModeChunksCount());
    }
    // The finish waits until the belt has left fever mode and the scorer has been closed, so a
    // section under way is played to its end and its prize paid.
    if (score->IsComplete() && !Conveyour->FeverModeEnabled() && !feverModeHelper.IsActuallyEnabled()) {
        Conveyour->CreateFinish();
    }
}

Engine::Transform* GameplayController::Rig() const {
    return SceneVisual ? &SceneVisual->transform() : nullptr;
}

// Moves the rig along x and z with a cosine ease and keeps its height. The progress t goes from 0
// to 1 and a follows it: 0.25 gives about 0.15, 0.5 gives 0.5 and 1 gives 1. Without a rig the
// timer still runs and the phase still changes.
void GameplayController::MoveCamera() {
    finishingTimer += Engine::Time::deltaTime();
    const float a =
        (1.0f - std::cos(std::numbers::pi_v<float> * Engine::Mathf::Clamp01(kCameraMoveSpeed * finishingTimer))) / 2.0f;
    const float k = Engine::Mathf::Clamp01(a);
    if (Engine::Transform* rig = Rig()) {
        const float x0 = finishingCameraOffset.x;
        const float z0 = finishingCameraOffset.z;
        rig->SetLocalPosition({x0 + k * (kFinishingCameraX - x0), rig->localPosition().y, z0 + k * (0.0f - z0)});
    }
    // Compared with a value just under 1, so rounding in the cosine cannot keep the phase from
    // ending.
    if (a >= 0.9999999f) {
        state = GameplayState::WaitingForValve;
        if (!IsExtraLevel() && finishingSkin && Valve && Valve->creamCreator) {
            Valve->creamCreator->SetCreamSkinWithoutSaving(finishingSkin->Name);
        }
    }
}

// Looks straight down from one unit above the point where cream appears and acts on the first
// collider hit, so one frame handles one tag at most. The same marker can stay under the ray for
// many frames, so the branches test the current state before they act.
void GameplayController::RaycastTheTape() {
    Engine::RaycastHit hit;
    const Engine::Vector3 origin = Valve->SpawnPos() + Engine::Vector3(0.0f, 1.0f, 0.0f);
    if (!Engine::Physics::Raycast(origin, Engine::Vector3(0.0f, -1.0f, 0.0f), hit, kRayLength, _raycastMask)) {
        return;
    }
    const Engine::Ref<Engine::Collider> collider = hit.collider;
    if (!collider) {
        return;
    }
    if (collider->CompareTag("feverStarter")) {
        OnFeverModeActuallyStarted(collider);
    } else if (collider->CompareTag("obstacle")) {
        // Passing over an obstacle costs nothing unless cream is being supplied at that moment.
        if (!Valve->IsSupplyingInProcess()) {
            return;
        }
        ++obstaclesCollisionCounter;
        const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
        const int32_t allowed = balance && _currentLevel ? balance->GetNonFatalHitsNumber(*_currentLevel) : 0;
        // With 1 hit allowed, the first is forgiven and the second is fatal. Without balance data
        // none is allowed, so the first is already fatal.
        if (obstaclesCollisionCounter > allowed) {
            ProcessFatalObstacle();
        } else {
            ProcessNoFatalObstacle();
        }
    } else if (collider->CompareTag("prefinish")) {
        // Accepted only from normal play, since OnPrefinish leaves that state and must not attach
        // the camera a second time.
        if (state == GameplayState::Process) {
            OnPrefinish();
        }
    } else if (collider->CompareTag("finish")) {
        if (state != GameplayState::FinishingSupplying) {
            OnFinishMarker();
        }
    } else if (collider->CompareTag("complete")) {
        // The valve is Off from the prefinish marker until the finish marker, so a "complete"
        // marker met in between is ignored.
        if (currentValveState != ValveState::Off) {
            SwitchToFinishingAnimation();
        }
    }
}

// Ends normal play: shuts the valve, returns the belt to normal speed and hangs the camera rig on
// the last shape, so that it travels with that shape while MoveCamera shifts it.
void GameplayController::OnPrefinish() {
    currentValveState = ValveState::Off;
    state = GameplayState::CameraFinishMoving;
    speedScale = 1.0f;
    if (speedParticles) {
        speedParticles->SetActive(false);
    }
    const std::vector<Engine::Ref<Shape>>& shapes = Conveyour->Shapes();
    if (!shapes.empty() && shapes.back()) {
        // An extra holder between shape and rig, so the later circling can turn the holder without
        // turning the shape.
        const Engine::Ref<Engine::GameObject> rtf = Engine::GameObject::Create("RTF");
        rtf->transform().SetParent(&shapes.back()->transform(), false);
        rtf->transform().SetLocalScale(Engine::Vector3::one());
        rtf->transform().SetLocalRotation(Engine::Quaternion::identity());
        rtf->transform().SetLocalPosition(Engine::Vector3::zero());
        if (Engine::Transform* rig = Rig()) {
            // Attached with its world pose kept, so the view does not jump. The offset has to be
            // read after this, because MoveCamera starts from the position relative to the new
            // parent.
            rig->SetParent(&rtf->transform(), true);
            finishingCameraOffset = rig->localPosition();
        }
    }
    BreforeFinishPreparing();
}

// Hands control back to the player: from here a touch moves the belt and pours, and listeners
// learn that decorating can begin.
void GameplayController::OnFinishMarker() {
    currentValveState = ValveState::FinishingTimelaps;
    state = GameplayState::FinishingSupplying;
    if (Valve->creamCreator) {
        Valve->creamCreator->gameObject().SetActive(true);
    }
    OnReadyToDecorate.Invoke();
}

void GameplayController::OnFeverModeActuallyStarted(const Engine::Ref<Engine::Collider>& collider) {
    if (isTubeInFeverZone) {
        return;
    }
    // Raised first, as the starter stays under the ray for several frames. It is lowered when the
    // last fever chunk finishes.
    isTubeInFeverZone = true;
    if (collider) {
        if (const Engine::Ref<RibbonController> ribbon = collider->GetComponentInParent<RibbonController>(true)) {
            ribbon->StartRibbonAnimation();
        }
    }
    if (speedFXController) {
        speedFXController->SetMax();
        speedFXController->SetFeverColor();
    }
    Conveyour->SetFeverColor();
    if (SceneVisual) {
        SceneVisual->ApplyColorScheme(SceneVisual->FeverModeScheme);
    }
    if (GameplayRoomUI* hud = GameplayRoomUI::Current()) {
        hud->OnFeverModeStarts();
    }
    // The id is kept so that StopSound can end this sound when the section is over.
    feverModeSoundGuid = PlaySound(AudioKeys::Gameplay::FeverMode_intrigue);
}

// Judges each finished chunk, adjusts the speed effects and, for fever chunks, keeps the section's
// score. The last fever chunk also closes the section and pays its prize.
void GameplayController::Conveyour_OnChunkFinished(std::shared_ptr<ShapesChunk> chunk, float filling) {
    if (!_isStarted || !chunk) {
        return;
    }
    if (!_isResultCalculation) {
        // The first chunk after the start was mostly filled before the player could act.
        _isResultCalculation = true;
        return;
    }
    const bool positive = perfectsController.AddResult(filling, true);
    // In the fever zone the speed effects stay at the maximum set on entry, whatever the filling.
    if (!isTubeInFeverZone && speedFXController) {
        if (positive) {
            speedFXController->TryToIncrease();
        } else {
            speedFXController->TryToDecrease();
        }
    }
    if (chunk->IsFeverChunk()) {
        const std::optional<std::string> caption = feverModeHelper.OnChunkFinished(chunk.get(), filling);
        const GameplayRules* rules = GameplayEnv::Rules();
        if ((rules == nullptr || rules->FeverNumbers.Value()) && chunk->GetFirstShape()) {
            // A chunk that was not good enough has no caption, and its text is set to an empty
            // string.
            chunk->GetFirstShape()->ShowText(caption.value_or(std::string()));
        }
        if (caption && !caption->empty()) {
            Conveyour->AddShine(chunk);
        }
    }
    // Comes after the scoring above, so the last chunk still counts towards the prize.
    if (chunk->isLastFeverChunk()) {
        isTubeInFeverZone = false;
        if (speedFXController) {
            speedFXController->SetNormalColor();
        }
        Conveyour->SetNormalColor();
        if (SceneVisual && visualColorScheme) {
            SceneVisual->ApplyColorScheme(*visualColorScheme);
        }
        const ::FeverModeHelper::Result prize = feverModeHelper.Finish();
        if (Inventory* inventory = GameplayEnv::TheInventory()) {
            inventory->SetCurrentLevelFeverCompletions(inventory->CurrentLevelFeverCompletions() + 1);
            // The box and the level bonus receive double the prize, while the HUD is given the
            // plain count: 6 good chunks of 6 make a prize of 9, so 18 are added and 9 shown.
            inventory->IncreaseBucksBoxValue(2 * prize.prizeCoinsCount, {}, {});
        }
        feverBonus += 2 * prize.prizeCoinsCount;
        if (GameplayRoomUI* hud = GameplayRoomUI::Current()) {
            hud->OnFeverModeFinished(prize.prizeCoinsCount, prize.isPerfect);
        }
        StopSound();
        // A section without a single good chunk ends without the closing sound.
        if (prize.prizeCoinsCount >= 1) {
            PlaySound(AudioKeys::Gameplay::FeverMode_off);
        }
    }
}

void GameplayController::PickUpEffects(Engine::Transform& target) {
    if (IsVibroEnabled()) {
        Engine::Haptics::Play(Engine::HapticType::MediumImpact);
    }
    PlaySound(AudioKeys::UI::ConfettiDrop);
    if (GameplayEnv::EffectsEnabled() && keyConfettiRoot && keyConfettiEffect) {
        keyConfettiRoot->SetPosition(target.position());
        // Cleared first, so particles of a previous pick-up do not linger when the shared effect
        // moves to a new place.
        keyConfettiEffect->Clear();
        keyConfettiEffect->Play();
    }
}

// Counts the key at once, then lets it fly to the counter with a shine attached. The key object
// lives until the inventory reports the end of the flight to OnKeyDelivered.
void GameplayController::Conveyour_OnKeyTouched(Engine::Ref<Engine::GameObject> key) {
    if (!key) {
        return;
    }
    Inventory* inventory = GameplayEnv::TheInventory();
    if (IsVibroEnabled()) {
        Engine::Haptics::Play(Engine::HapticType::MediumImpact);
    }
    if (inventory) {
        inventory->SetCurrentLevelPickedUpKeys(inventory->CurrentLevelPickedUpKeys() + 1);
    }
    ++keysPickedUp;
    PlaySound(AudioKeys::UI::ConfettiDrop);
    if (GameplayEnv::EffectsEnabled() && keyConfettiRoot && keyConfettiEffect) {
        keyConfettiRoot->SetPosition(key->transform().position());
        keyConfettiEffect->Clear();
        keyConfettiEffect->Play();
    }
    // The key leaves the belt and waits where it was picked up for its flight into the counter.
    key->transform().SetParent(&transform(), true);
    // Puts the shine one unit from the key, in the direction from the camera to the key. It is
    // worked out anew on each run because the key moves during its flight.
    const auto faceCamera = [this, key] {
        if (!key || !keyShineEffectRoot) {
            return;
        }
        const Engine::Vector3 cameraPosition = Camera ? Camera->transform().position() : Engine::Vector3::zero();
        const Engine::Vector3 toKey = (key->transform().position() - cameraPosition).normalized();
        keyShineEffectRoot->SetLocalPosition(toKey);
        keyShineEffectRoot->SetLocalRotation(Engine::Quaternion::LookRotation(toKey));
    };
    if (GameplayEnv::EffectsEnabled() && keyShineEffectRoot) {
        keyShineEffectRoot->gameObject().SetActive(true);
        keyShineEffectRoot->SetParent(&key->transform(), true);
        const Engine::Vector3 forward = Camera ? Camera->transform().forward() : Engine::Vector3::forward();
        keyShineEffectRoot->SetLocalPosition(forward);
        keyShineEffectRoot->SetLocalRotation(Engine::Quaternion::LookRotation(forward));
    }
    // Repeats the alignment about 60 times a second without end. The key is its target, so killing
    // the key's tweens in OnKeyDelivered is what stops it.
    Engine::Sequence::Create()
        ->AppendCallback(faceCamera)
        ->AppendInterval(1.0f / 60.0f)
        ->SetTarget(*key)
        ->SetAutoKill(true)
        ->SetLoops(-1);
    const Engine::Ref<GameplayController> self = Engine::RefTo(this);
    // Tests the controller first, because the flight may end after the level scene is gone.
    const Engine::Action<> done = [self, key] {
        if (self) {
            self->OnKeyDelivered(key);
        }
    };
    if (inventory) {
        inventory->AddKeys(1, Engine::RefTo(&key->transform()), done);
    }
}

void GameplayController::OnKeyDelivered(Engine::Ref<Engine::GameObject> key) {
    if (key) {
        // The endless alignment is stopped before the key it works on is destroyed.
        Engine::Tweens::Kill(*key);
    }
    if (keyShineEffectRoot) {
        keyShineEffectRoot->gameObject().SetActive(false);
        // The shine was made a child of the key, so it has to return to the controller before the
        // key is destroyed, or it would go with it and be missing for the next key.
        keyShineEffectRoot->SetParent(&transform(), false);
        keyShineEffectRoot->SetLocalPosition(Engine::Vector3::zero());
    }
    if (key) {
        Engine::Destroy(key);
    }
}

void GameplayController::Conveyour_OnCoinTouched(Engine::Ref<Engine::GameObject> coin) {
    if (!coin) {
        return;
    }
    Inventory* inventory = GameplayEnv::TheInventory();
    if (inventory) {
        inventory->SetCurrentLevelPickedUpCoins(inventory->CurrentLevelPickedUpCoins() + 1);
    }
    ++coinsPickedUp;
    // The effects read the coin's position, so they come before its destruction. Unlike a key, a
    // coin has no flight and disappears at once.
    PickUpEffects(coin->transform());
    Engine::Destroy(coin);
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    if (inventory && balance) {
        inventory->IncreaseBucksBoxValue(balance->CoinsBoxExchange(), {}, {});
    }
}

void GameplayController::CreamCollisionHandler(const Engine::Ref<Engine::Collider>& collider, CreamParticle&,
                                               Engine::Vector3 point) {
    if (!collider) {
        return;
    }
    // Only belt parts whose own position is beyond -2 on x count as lost cream: one at -1.5 does,
    // one at -2 does not. It is the collider's position that is tested, not the point of contact.
    if (collider->CompareTag("tape") && collider->transform().position().x > -2.0f) {
        if (score) {
            score->ResetCombos();
        }
        OnCreamLost.Invoke();
        // A loss enters the results as a filling of zero, next to the results of finished chunks.
        perfectsController.AddResult(0.0f, false);
        if (!isTubeInFeverZone && speedFXController) {
            speedFXController->TryToDecrease();
        }
    }
    // Tested for every collider, separately from the loss above, so the conveyor learns which
    // shape was hit and where.
    if (const Engine::Ref<Shape> shape = collider->GetComponentInParent<Shape>(true)) {
        Conveyour->OnShapeCollidedByCream(*shape, point);
    }
}

void GameplayController::AdvertisingManager_OnAdShow(AdModule module, AdActionResultType) {
    // Only these two ad kinds suspend the game; other modules leave it running. The hide handler
    // tests the same pair, so each begin is matched by its end.
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial) {
        BeginSuspension(Suspension::Ad);
    }
}

void GameplayController::AdvertisingManager_OnAdHide(AdModule module, AdActionResultType) {
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial) {
        EndSuspension(Suspension::Ad);
    }
}

void GameplayController::OnApplicationEnteredBackground(bool isEntered) {
    // The report of going to the background comes on the Android side's thread; the flag is the main
    // thread's, and the host runs a frame before the app is suspended.
    const auto apply = [isEntered] {
        if (isEntered) {
            BeginSuspension(Suspension::Background);
        } else {
            EndSuspension(Suspension::Background);
        }
    };
    if (Engine::MainThread::IsCurrent()) {
        apply();
    } else {
        Engine::MainThreadQueue::Post(apply);
    }
}
