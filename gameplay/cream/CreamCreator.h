#pragma once

#include <cstdint>
#include <memory>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "gameplay/cream/CreamParticle.h"
#include "shell/content/CreamSkinAsset.h"
#include "shell/prizes/ICreamCreator.h"

class Conveyor;

// The extruder under the nozzle. While on, it lays cream as a chain of rings: a ring is laid at the
// nozzle every period, sinks, is released into the simulation when the next is laid, and hangs on its
// neighbours under gravity; a ring whose lower perimeter meets a belt collider sticks to it and rides
// with the belt; rings past minCreamXPosition freeze and go back to the pool. Every frame the chain is
// meshed again by the current skin's generator. The belt's UpdateSelf advances it.
class CreamCreator : public Engine::Behaviour, public ICreamCreator {
public:
    enum class CreamForm : int32_t { None = 0, Sine = 1, Straight = 2 };

    static constexpr int32_t IMPRESSIVE_PUSHING = 22;
    static constexpr int32_t UNIMPRESSIVE_PUSHING = 15;
    static constexpr int32_t VERY_FIRST_PUSHING = 15;
    // At most this many live rings. On a moving belt rings freeze some 2.5 s after they are laid, which
    // keeps about a dozen live at speed scale 1.5; a stopped belt freezes none, so without a cap the
    // strand would grow without end. 64 is several times what a moving belt reaches and keeps a frame's
    // cost bounded; at the cap the oldest ring is recycled for the new one.
    static constexpr size_t kMaxLiveParts = 256;

    void Init(Engine::Ref<Conveyor> conveyor, CreamCollisionCallback onCollide);

    const std::string& CreamSkinName() const { return creamSkinName; }
    // Switches the skin and stores its name as the "CreamSkin" preference.
    void SetCreamSkinName(const std::string& value) override;
    // Switches the skin (material and the nozzle effects' colour) without storing it. A skin that does not
    // load falls back to "WhiteStar".
    void SetCreamSkinWithoutSaving(const std::string& name);
    CreamForm CurrentCreamForm() const { return currentCreamForm; }
    // Stores the form and its name as the "CreamForm" preference.
    void SetCurrentCreamForm(CreamForm value);
    const Engine::Ref<CreamSkinAsset>& GetCurrentSkin() const { return creamSkinAsset; }

    void UpdateSelf(Engine::Vector3 displacement, float speedScale);
    void Turn(bool on, bool impressivePushing);
    void TurnOff() { turnedOn = false; }
    // No nozzle ring, or the current strand has more than 5 rings.
    bool CanTurnedOff() const { return prevPart == nullptr || lastFamilyLength > 5; }
    void StartSound();
    void StopSound();
    void UpdateMesh();
    Engine::Ref<Engine::GameObject> DetachCreamMesh();
    // Keeps only the newest ring and the rings reachable from it backwards; the others are recycled.
    void DestroyChildrenIslands();
    void Deactivate() { gameObject().SetActive(false); }

    bool TurnedOn() const { return turnedOn; }
    const std::vector<CreamParticle*>& AllParts() const { return allParts; }
    size_t PooledCount() const { return partsPool.size(); }
    // Ring objects made since the creator was created (pooled ones reused are not counted again).
    int32_t CreatedPartObjects() const { return createdPartObjects; }
    int32_t LastFamilyLength() const { return lastFamilyLength; }
    CreamParticle* PrevPart() const { return prevPart; }
    float TargetScale() const { return targetScale; }
    float Str() const { return str; }
    const std::shared_ptr<Engine::Mesh>& CreamMesh() const { return creamMesh; }

    float speed = 0.5f;
    float newLayerPeriod = 0.5f;
    float gravity = 0.1f;
    float strFunction = 0.65f;
    Engine::Ref<Engine::GameObject> CreamMeshObject;
    float minCreamXPosition = 4.0f;

    // The frame's gravity scale and the opening burst's parameters at a frame time; exposed so that the
    // rules can be checked on their own.
    static float RescaleFor(float deltaTime) { return std::sqrt(0.0166666f / deltaTime); }
    static int32_t SubStepsFor(float speedScale);
    static int32_t BurstCountFor(float r, bool impressive);
    static float BurstGravityFor(float r);

private:
    void StepSimulation(const std::vector<CreamParticle*>& parts, int32_t n, bool checkCollisions, float g, float r,
                        Engine::Vector3 displacement, float speedScale);
    void RefreshPhysics(const std::vector<CreamParticle*>& parts, float g, Engine::Vector3 step);
    void UpdateTimings(bool recreateMesh, float speedScale, float newLayerPeriodScale);
    void CreateNewLayer();
    CreamParticle* GetPartObject();
    void OnPartDestroyed(CreamParticle* part);
    void Unlink(CreamParticle* part);
    std::shared_ptr<CollisionDetectorMap> ConveyorColliders() const;

    CreamForm currentCreamForm = CreamForm::Straight;
    std::vector<CreamParticle*> partsPool;
    std::vector<CreamParticle*> allParts;
    std::optional<std::vector<CreamParticle*>> newCreatedParts;
    std::vector<CreamParticle*> scratch;
    float elapsed = 0.0f;
    int32_t generation = 0;
    int32_t createdPartObjects = 0;
    Engine::Ref<Engine::MeshFilter> creamMFilter;
    std::shared_ptr<Engine::Mesh> creamMesh;
    Engine::Ref<Conveyor> conveyor;
    Engine::Ref<CreamSkinAsset> creamSkinAsset;
    std::string creamSkinName;
    CreamCollisionCallback onCollide;
    std::optional<Engine::Guid> playedCreamLoopSoungGUID;
    bool veryFirstValving = true;
    int32_t lastFamilyLength = 0;
    bool turnedOn = false;
    CreamParticle* prevPart = nullptr;
    float targetScale = 0.01f;
    float sineAmp = 0.0f;
    float str = 1.0f;
};
