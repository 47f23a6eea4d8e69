#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "gameplay/belt/CollisionDetector.h"
#include "gameplay/belt/ShapeGenerator.h"
#include "gameplay/belt/ShapesChunk.h"
#include "shell/animation/TimedAnimations.h"
#include "shell/content/Shape.h"

class CreamCreator;

// Marks the conveyor's root object in the level scene, so that the controller can find it.
class ConveyourRoot : public Engine::Behaviour {};

// The belt of a level. It carries the shapes toward -x past the nozzle, keeps the shapes and the scored
// chunks in spawn order, removes shapes that left the belt, reports each scored chunk once with its
// filling, places the level's keys and coins, and decides whether and where the fever section opens.
// It does not tick by itself: the level's controller calls UpdateSelf once a frame, and the belt then
// advances the cream creator by the belt's displacement of that tick.
class Conveyor : public Engine::Behaviour {
public:
    using ChunkFinishedCallback = Engine::Action<std::shared_ptr<ShapesChunk>, float>;
    using TouchCallback = ShapesChunk::TouchCallback;

    static constexpr float StartPoint() { return 5.0f; }
    static constexpr float DestroyPoint() { return -8.0f; }
    static constexpr int32_t kTapeSegmentsCount = 13;

    void Init(Engine::Ref<ShapeGenerator> generator, Engine::Ref<CreamCreator> creamCreator,
              float averageChunksCount, ChunkFinishedCallback onChunkFinished, TouchCallback onKeyTouched,
              TouchCallback onCoinTouched);
    // Start of play: keys, coins and obstacles from now on, and the fever roll.
    void Go();
    void Stop() { isStopped = true; }
    // One tick of the belt, then of the cream.
    void UpdateSelf(float speedScale);
    // The first call has the generator spawn the finishing shapes.
    void CreateFinish();
    // Records a cream hit on the first stored chunk holding the shape.
    void OnShapeCollidedByCream(const Shape& shape, Engine::Vector3 worldPoint);
    void AddShine(const std::shared_ptr<ShapesChunk>& chunk);
    void SetNormalColor() { targetLineColor = baseLineColor; }
    void SetFeverColor() { targetLineColor = feverLineColor; }
    // The generator's ChunkReady handler.
    void AddChunk(const std::shared_ptr<ShapesChunk>& chunk);

    bool IsStopped() const { return isStopped; }
    void SetIsStopped(bool value) { isStopped = value; }
    bool FeverModeEnabled() const { return feverModeEnabled; }
    void SetFeverModeEnabled(bool value) { feverModeEnabled = value; }
    int32_t FeverModeChunksCount() const { return feverModeChunksCount; }
    void SetFeverModeChunksCount(int32_t value) { feverModeChunksCount = value; }
    float IntervalBetweenShapes() const { return _generator ? _generator->AdditionalInterval : 0.0f; }
    void SetIntervalBetweenShapes(float value) {
        if (_generator) {
            _generator->AdditionalInterval = value;
        }
    }
    const std::shared_ptr<CollisionDetectorMap>& Colliders() const { return colliders; }
    const std::vector<Engine::Ref<Shape>>& Shapes() const { return shapes; }
    const std::vector<std::shared_ptr<ShapesChunk>>& Chunks() const { return chunks; }
    const std::vector<Engine::Ref<Engine::Transform>>& TapeSegments() const { return _tapeSegments; }
    const Engine::Ref<ShapeGenerator>& Generator() const { return _generator; }
    Engine::Color LineColor() const { return lineColor; }

    // Raised with every scored chunk, after the report to onChunkFinished.
    Engine::Event<const std::shared_ptr<ShapesChunk>&, float> ChunkFinished;

    Engine::Ref<Shape> LastShape;
    Engine::Ref<ShineAnimation> shapeShineOriginal;
    Engine::Color baseLineColor = Engine::Color::white();
    Engine::Color feverLineColor = Engine::Color::white();
    Engine::Ref<Engine::Renderer> lineMeshRenerer;
    std::shared_ptr<Engine::Material> lineMaterial;
    Engine::Color targetLineColor;
    Engine::Color lineColor;
    Engine::Ref<Engine::Transform> _tape;
    Engine::Ref<Engine::Collider> _tapeSegment;
    float Speed = 1.0f;

    int32_t maxKeysCount = 0;
    int32_t keysOnTape = 0;
    int32_t chunksPassed = 0;
    int32_t chunksPassedOnStart = 0;
    float averageChunksCount = 1.0f;
    bool canPlaceKeys = false;
    int32_t maxCoinsCount = 0;
    int32_t coinsOnTape = 0;
    bool canPlaceCoins = false;
    int32_t chunksBeforeFeverMode = -1;

protected:
    void Update() override;

private:
    void BuildTape();
    void Register(const Engine::Ref<Engine::Collider>& collider);
    void Move(float speedScale, Engine::Vector3& displacement);
    void CheckChunksFinishing();
    bool TryToAddKey(ShapesChunk& chunk);
    bool TryToAddCoin(ShapesChunk& chunk);
    void ApplyLineColor();
    void RemoveShape(size_t index);

    std::vector<Engine::Ref<Engine::Transform>> _tapeSegments;
    std::shared_ptr<CollisionDetectorMap> colliders = std::make_shared<CollisionDetectorMap>();
    std::vector<Engine::Ref<Shape>> shapes;
    std::vector<std::shared_ptr<ShapesChunk>> chunks;
    bool isStopped = false;
    Engine::Ref<CreamCreator> _creamCreator;
    Engine::Ref<ShapeGenerator> _generator;
    bool _isFinishReady = false;
    ChunkFinishedCallback onChunkFinished;
    TouchCallback onKeyTouched;
    TouchCallback onCoinTouched;
    bool feverModeEnabled = false;
    int32_t feverModeChunksCount = -1;
};
