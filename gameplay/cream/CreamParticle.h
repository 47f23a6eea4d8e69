#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "gameplay/belt/CollisionDetector.h"
#include "shell/content/CreamSkinAsset.h"

class CreamCreator;
class CreamParticle;

// First contact of a ring with a collider: the collider, the ring and the world point.
using CreamCollisionCallback =
    Engine::Action<const Engine::Ref<Engine::Collider>&, CreamParticle&, Engine::Vector3>;

// One ring of cream: 12 perimeter points around a centre, grown toward a target size, hanging on its
// neighbours. The simulation is position-based (no velocities). A ring that touches a plate sticks to it
// and rides with the belt.
//
// Rings live on objects "Part" under their creator, which owns them for its whole life and only pools
// them; the links between neighbours are therefore plain pointers, cleared on both sides whenever a
// ring leaves the strand.
class CreamParticle : public Engine::Behaviour {
public:
    static constexpr int32_t perimeterSegs = 12;
    static constexpr float unPerimeterSegs = 1.0f / 12.0f;

    struct Connection {
        CreamParticle* part = nullptr;
        float restLength = 0.0f;
    };

    void Init(CreamCreator* creator, int32_t generation, Engine::Vector3 position, float targetScale,
              float strFunction, std::shared_ptr<CollisionDetectorMap> plateColliders,
              CreamCollisionCallback onCollide, Engine::Ref<CreamSkinAsset> skin);
    void UpdateSize(float minX, bool checkCollisions, float s);
    void Precalculate(float g, Engine::Vector3 d);
    void ApplyPrecalculations() { _position = precalculatedPosition; }
    void ApplyPositionAndRotation();
    // Frozen, with no next ring or a frozen one.
    bool CanBeDestroyed() const {
        return IsFreezed && (!connectionToNextPart || connectionToNextPart->part->IsFreezed);
    }
    void MoveTo(Engine::Vector3 position);
    void CalculateDirs();

    void SetConnectionToNext(CreamParticle* next, float restLength) { connectionToNextPart = Connection{next, restLength}; }
    void SetConnectionToPrev(CreamParticle* prev, float restLength) { connectionToPrevPart = Connection{prev, restLength}; }
    void DestroyConnectionToNext() { connectionToNextPart.reset(); }
    void DestroyConnectionToPrev() { connectionToPrevPart.reset(); }
    CreamParticle* NextItem() const { return connectionToNextPart ? connectionToNextPart->part : nullptr; }
    CreamParticle* PrevItem() const { return connectionToPrevPart ? connectionToPrevPart->part : nullptr; }
    bool HasConnectionToNext() const { return connectionToNextPart.has_value(); }
    bool HasConnectionToPrev() const { return connectionToPrevPart.has_value(); }
    // The next link, then the previous one.
    std::vector<Connection> GetConnections() const;

    // Strand walks, from this ring back through the previous links.
    void SetTargetScaleWithFade(float scale);
    void SetTargetScaleWithFadeWithTail(float scale, float fade);
    void SetStrFunction(float v);
    bool IsTouchGround() const;
    void ResetAdditionalOrthoVector();
    void SetAdditionalOrthoVector(float v) { additionalOrthoVector = Engine::Vector3::forward() * v; }
    void SetAdditionalSpeedVector(Engine::Vector3 v) { additionalSpeedVector = v; }
    void AddFamily(std::unordered_set<CreamParticle*>& set);
    void SetFree() { isFree = true; }

    float GetGenerationMeshAngleOffset() const;
    float GetGenerationTextureAngleOffset() const;
    float GetGenerationTextureV() const;
    float GetTextureUScale() const;

    bool IsFree() const { return isFree; }
    int32_t Generation() const { return generation; }
    Engine::Vector3 Position() const { return _position; }
    bool Sticks() const { return touchedCollider != nullptr; }
    const Engine::Ref<CreamSkinAsset>& Skin() const { return creamSkinAsset; }

    bool IsFreezed = false;
    std::optional<Connection> connectionToNextPart;
    std::optional<Connection> connectionToPrevPart;
    std::array<float, perimeterSegs> perimeter{};
    float commonPerimeter = 0.0f;
    std::array<float, perimeterSegs> sin{};
    std::array<float, perimeterSegs> cos{};
    std::array<float, perimeterSegs> angle{};
    std::array<bool, perimeterSegs> perimeterStops{};
    bool allPerimeterStops = false;
    std::array<Engine::Vector3, perimeterSegs> perimeterPoints{};
    std::vector<int32_t> nearestColliderIDs;
    std::shared_ptr<CollisionDetectorMap> plateColliders;
    CreamCreator* creamCreator = nullptr;
    float targetScale = 0.0f;
    float strFunction = 0.0f;
    CreamCollisionCallback onCollide;
    Engine::Ref<CreamSkinAsset> creamSkinAsset;
    bool inTouchedRegion = false;
    bool stillRotate = true;
    std::array<Engine::Vector3, perimeterSegs> dirs{};
    Engine::Vector3 _position;
    Engine::Vector3 additionalSpeedVector;
    Engine::Vector3 additionalOrthoVector;
    Engine::Vector3 precalculatedPosition;
    Engine::Vector3 onPlatePoint;
    Engine::Ref<Engine::Transform> touchedPlateTransform;
    std::shared_ptr<CollisionDetector> touchedCollider;
    float puffSpeed = 0.0185f;

private:
    void TriggerEntered(const Engine::Ref<Engine::Collider>& collider, const std::shared_ptr<CollisionDetector>& detector);
    void SendInTouchedRegionEvent();

    bool isFree = false;
    int32_t generation = 0;
    // The detectors tested in one UpdateSize, kept to avoid allocating every tick.
    std::vector<CollisionDetector*> candidates_;
};
