#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Event.h"
#include "engine/core/Guid.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/contracts/IAdvertisingManager.h"
#include "gameplay/belt/Conveyor.h"
#include "gameplay/belt/ShapesChunk.h"
#include "gameplay/cream/CreamParticle.h"
#include "gameplay/cream/Valve.h"
#include "gameplay/finish/FinalJar.h"
#include "gameplay/finish/MeshSurfacePoints.h"
#include "gameplay/level/CamShake.h"
#include "gameplay/level/FeverModeHelper.h"
#include "gameplay/level/LevelFeedback.h"
#include "gameplay/level/PerfectsController.h"
#include "gameplay/level/SceneVisual.h"
#include "gameplay/level/Score.h"
#include "gameplay/level/SpeedFXController.h"
#include "shell/content/ColorScheme.h"
#include "shell/content/CreamSkinAsset.h"
#include "shell/content/LevelAsset.h"
#include "shell/rooms/GameplayControllerBase.h"
#include "shell/rooms/MetagameRoomContext.h"
#include "ads_analytics/analytics/CommonEvents.h"

class GameplayRoomConfig;
class UIMessages;
class FinishingFlowConfig;

// The spine of one level. It builds the level from the chosen level asset, then every frame decides from
// the valve state, the gameplay state and the player's touch whether the belt advances, whether cream
// flows and whether the level clock runs, and acts on what the ray under the nozzle meets. It scores the
// belt's chunks, picks up keys and coins, runs fever sections, and owns the obstacle hits, the finishing
// sequence and the road to the level's result.
class GameplayController : public GameplayControllerBase, public ILevelFeedback {
public:
    enum class ValveState : int32_t { None = 0, FinishingTimelaps = 1, Off = 2, Manual = 3 };
    enum class GameplayState : int32_t {
        Process = 0,
        CameraFinishMoving = 1,
        WaitingForValve = 2,
        FinishingSupplying = 3,
        PreFinishingAnimation = 4,
        FinishingAnimation = 5
    };

    // The layer every ray target of the level lies on.
    static constexpr const char* kRaycastLayer = "Gameplay";
    static constexpr float kRayLength = 5.0f;
    static constexpr float kPenaltySeconds = 2.0f;
    static constexpr float kCameraMoveSpeed = 1.1f;
    static constexpr float kFinishingCameraX = -0.28f;

    // Scene references.
    Engine::Ref<::Conveyor> Conveyour;
    Engine::Ref<::Valve> Valve;
    Engine::Ref<::SceneVisual> SceneVisual;
    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<CamShake> _camShake;
    Engine::Ref<Engine::Transform> spawnPoint;
    Engine::Ref<Engine::GameObject> speedParticles;
    Engine::Ref<Engine::Transform> keyShineEffectRoot;
    Engine::Ref<Engine::Transform> coinShineEffectRoot;
    Engine::Ref<SpeedFXController> speedFXController;
    Engine::Ref<Engine::Transform> keyConfettiRoot;
    Engine::Ref<Engine::ParticleSystem> keyConfettiEffect;

    Engine::Event<> OnReadyToDecorate;
    Engine::Event<> OnReadyToFinalize;
    Engine::Event<> OnFinalized;
    Engine::Event<> OnCreamLost;
    Engine::Event<std::shared_ptr<MetagameRoomContext>> CompleteLevel;

    void CreateScene(const Engine::Ref<LevelAsset>& levelAsset) override;
    void StartGame();
    void StopSound();
    void RaycastTheTape();
    void OnFeverModeActuallyStarted(const Engine::Ref<Engine::Collider>& collider);
    void Conveyour_OnChunkFinished(std::shared_ptr<ShapesChunk> chunk, float filling);
    void Conveyour_OnKeyTouched(Engine::Ref<Engine::GameObject> key);
    void Conveyour_OnCoinTouched(Engine::Ref<Engine::GameObject> coin);
    void CreamCollisionHandler(const Engine::Ref<Engine::Collider>& collider, CreamParticle& part, Engine::Vector3 point);

    // Obstacles, finishing and the result road.
    void ProcessNoFatalObstacle();
    void ProcessFatalObstacle();
    // The level-failed box's two answers after a fatal hit.
    void ContinueAfterFatalHit();
    void AbortAfterFatalHit();
    void BreforeFinishPreparing();
    void SwitchToFinishingAnimation();
    void MakeFinishingAnimation();
    void FinishAnimations();
    void OnLevelComplete(std::shared_ptr<MetagameRoomContext> mrContext);
    void Complete(std::shared_ptr<MetagameRoomContext> mrcontext);
    // The offers of the result road after a won level; every term is read again on each call.
    bool IsLotteryAvailable() const;
    bool IsSingleChestAvailable() const;
    bool IsFreeSingleChestAvailable() const;
    // A single chest box was opened once on this install: the next ones are not free by default.
    static bool IsFreeSingleChestReceived();
    int32_t CurrentLevelBucksReward() const;
    void TrackLevelFinish(Modules::Analytics::CommonEvents::LevelResult result, bool complete);

    // The wait before the result road for a delivery box of that type, and its sound (empty for none).
    static float DeliveryWait(int32_t boxType);
    static const char* DeliverySound(int32_t boxType);

    GameplayState State() const { return state; }
    void SetState(GameplayState value) { state = value; }
    ValveState CurrentValveState() const { return currentValveState; }
    void SetCurrentValveState(ValveState value) { currentValveState = value; }
    bool UserTouchGameplay() const { return userTouchGameplay; }
    void SetUserTouchGameplay(bool value) { userTouchGameplay = value; }
    bool IsTubeInFeverZone() const { return isTubeInFeverZone; }
    void SetIsTubeInFeverZone(bool value) { isTubeInFeverZone = value; }
    const std::shared_ptr<::Score>& Score() const { return score; }
    ::FeverModeHelper& FeverModeHelper() { return feverModeHelper; }
    ::PerfectsController& PerfectsController() { return perfectsController; }
    const Engine::Ref<LevelAsset>& CurrentLevelAsset() const { return _currentLevel; }
    float ProgressWithOffset() const { return score ? score->ProgressWithOffset() : 0.0f; }
    bool IsExtraLevel() const;
    bool IsStarted() const { return _isStarted; }
    bool IsResultCalculation() const { return _isResultCalculation; }
    float PenaltyTimer() const { return _penaltyTimer; }
    int32_t ObstaclesCollisionCounter() const { return obstaclesCollisionCounter; }
    float SpeedScale() const { return speedScale; }
    int32_t JarSteps() const { return jarSteps; }
    const Engine::Ref<FinalJar>& GetFinalJar() const { return finalJar; }
    const Engine::Ref<CreamSkinAsset>& FinishingSkin() const { return finishingSkin; }
    // The player leaves the level from its HUD: nothing that still runs completes or reports it afterwards.
    // True when the level had not been reported as finished yet, so the leave is its report.
    bool LeaveLevel();
    // Whether the level has been completed (its index advanced); a level completes once.
    bool IsCompleted() const { return completed; }
    // Whether the level has been reported as finished; it is reported once.
    bool IsFinishTracked() const { return finishTracked; }
    // The result the level's end reported to the common events, none before.
    std::optional<Modules::Analytics::CommonEvents::LevelResult> ReportedResult() const { return reportedResult; }

    // How the level ended, for whoever watches the run: set once, when its end is reported.
    struct LevelSummary {
        std::string result;
        int32_t stars = 0;
        int32_t good = 0;
        int32_t failed = 0;
        int32_t empty = 0;
        // Coins paid into the piggy bank by fever sections.
        int32_t feverBonus = 0;
        int32_t keys = 0;
        int32_t coins = 0;
        // Game time from the start to the end.
        float seconds = 0.0f;
    };
    const std::optional<LevelSummary>& Summary() const { return summary; }

    // The level's feedback for the HUD pieces.
    Engine::Event<>& CreamLostEvent() override { return OnCreamLost; }
    ::PerfectsController& LevelPerfects() override { return perfectsController; }
    bool TubeInFeverZone() const override { return isTubeInFeverZone; }

    // The frame step; run by Update.
    void Tick();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AdvertisingManager_OnAdShow(Modules::General::Abstraction::AdModule module,
                                     Modules::General::Abstraction::AdActionResultType result);
    void AdvertisingManager_OnAdHide(Modules::General::Abstraction::AdModule module,
                                     Modules::General::Abstraction::AdActionResultType result);
    void OnApplicationEnteredBackground(bool isEntered);
    void OnPrefinish();
    void OnFinishMarker();
    void MoveCamera();
    void PickUpEffects(Engine::Transform& target);
    void OnKeyDelivered(Engine::Ref<Engine::GameObject> key);
    Engine::Ref<SupplyAnimation> FindSupplyAnimation() const;
    Engine::Transform* Rig() const;
    std::shared_ptr<GameplayRoomConfig> RoomConfig() const;
    std::shared_ptr<const FinishingFlowConfig> FlowConfig() const;
    void MoveNozzle(float by, bool out, Engine::Action<> onArrival);
    int32_t LevelStars() const;
    // Covers the screen with the result overlay and, once it is reached, opens a reward box through open
    // and closes the overlay; without a UI the level completes at once.
    void OpenOfferUnderOverlay(Engine::Action<UIMessages&> open, Engine::Action<> complete);

    static bool IsVibroEnabled();

    std::optional<ColorScheme> visualColorScheme;
    ::PerfectsController perfectsController;
    Engine::Ref<LevelAsset> _currentLevel;
    int32_t _raycastMask = 0;
    bool _isStarted = false;
    bool _isResultCalculation = false;
    float _penaltyTimer = 0.0f;
    float _currentLevelStartTime = 0.0f;
    ValveState currentValveState = ValveState::Manual;
    int32_t obstaclesCollisionCounter = 0;
    float speedScale = 1.0f;
    float finishingTimer = 0.0f;
    Engine::Vector3 finishingCameraOffset;
    Engine::Ref<CreamSkinAsset> finishingSkin;
    Engine::Ref<FinalJar> finalJar;
    ::FeverModeHelper feverModeHelper;
    bool isTubeInFeverZone = false;
    std::optional<Engine::Guid> feverModeSoundGuid;
    GameplayState state = GameplayState::Process;
    std::shared_ptr<::Score> score;
    bool userTouchGameplay = false;
    bool screenWasPressed = true;
    int32_t jarSteps = 0;
    std::shared_ptr<MeshSurfacePoints> meshSurfacePoints;

    Engine::Ref<Shape> lastShape;
    std::optional<Engine::Guid> breakStickSound;
    bool completed = false;
    bool deliveryStarted = false;
    bool finishTracked = false;
    std::optional<Modules::Analytics::CommonEvents::LevelResult> reportedResult;
    std::optional<LevelSummary> summary;
    void WriteSummary(const std::string& result, int32_t stars);
    float startGameTime = 0.0f;
    int32_t feverBonus = 0;
    int32_t keysPickedUp = 0;
    int32_t coinsPickedUp = 0;
    Engine::EventToken adShowToken;
    Engine::EventToken adHideToken;
    Engine::EventToken backgroundToken;
    std::weak_ptr<Modules::General::Abstraction::IAdvertisingManager> adManager;
};
