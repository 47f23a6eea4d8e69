#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "gameplay/belt/ShapesChunk.h"
#include "shell/configs/LevelBalanceData.h"
#include "shell/content/Shape.h"

class Conveyor;

// Spawns the shapes that ride the belt: single desserts, sets scored together, obstacles at intervals,
// the fever sequence, and at the end the pre-final and final shapes. It sits at the right end of the
// belt and spawns the next shape once the gap behind the last one has opened, announcing each new chunk
// through ChunkReady. Its per-frame check runs in LateUpdate, after the belt has moved in the frame, so
// that its place in the frame (and with it the order of random draws) does not depend on the order of
// behaviours.
class ShapeGenerator : public Engine::Behaviour {
public:
    void SetBalance(Engine::Ref<LevelBalanceData> balance) { levelBalanceData = std::move(balance); }
    bool HasFeverModeStartTemplate() const { return static_cast<bool>(feverModeStartTemplate); }

    // Fills the belt from `from` to `to` before play.
    void FillTape(float from, float to);
    void StartGeneration();
    void AllowObstacles() { isObstaclesAllowToUse = true; }
    // The pre-final and final shapes, then no more spawning.
    void GenerateFinish();

    void Generate(Engine::Ref<Shape> shapeTemplate, bool initialFilling = false);
    void GenerateSet(const Engine::Ref<Shape>& shapeTemplate);
    void GenerateByDistance(const Engine::Ref<Shape>& shapeTemplate, bool initialFilling = false);
    Engine::Ref<Shape> GetNextShape();
    Engine::Ref<Shape> GetNextFeverModeShape();
    void IncrementObstacleCounter();
    // Rebuilds the candidate lists from the level's own list or the owned desserts.
    void FillTemplates();

    const Engine::Ref<Conveyor>& ParentConveyor() const { return parentConveyor; }
    void SetParentConveyor(Engine::Ref<Conveyor> value) { parentConveyor = std::move(value); }

    Engine::Event<const std::shared_ptr<ShapesChunk>&> ChunkReady;

    std::vector<Engine::Ref<Shape>> _availableShapes;
    std::vector<Engine::Ref<Shape>> _feverModeShapes;
    Engine::Ref<Shape> feverModeStartTemplate;
    Engine::Ref<Shape> obstacleTemplate;
    Engine::Ref<Shape> preFinalTemplate;
    Engine::Ref<Shape> finalTemplate;
    Engine::Ref<Engine::GameObject> paperForFinalShape;
    int32_t _minCountInSet = 3;
    int32_t _maxCountInSet = 7;
    float AdditionalInterval = 0.0f;
    float _requiredInterval = 0.7571682f;
    float _obstacleInterval = 0.2f;

    int32_t _shapesBeforeObstacleCounter = 0;
    int32_t _shapesBeforeObstacleCount = 0;
    std::vector<Engine::Ref<Shape>> templates;
    std::vector<Engine::Ref<Shape>> _shapeSet;
    Engine::Ref<Shape> nextTemplate;
    Engine::Ref<Shape> _currentShape;
    float _distanceToNext = 0.0f;
    bool _isActive = false;
    bool _isFinishing = false;
    int32_t fatalObstaclesRight = 0;
    bool isObstaclesAllowToUse = false;
    float maxShapeLength = std::numeric_limits<float>::max();
    bool feverModeEnabled = false;
    Engine::Ref<LevelBalanceData> levelBalanceData;
    int32_t feverShapesCounter = 0;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Ref<Conveyor> parentConveyor;

    bool ConveyorFever() const;
    Engine::Ref<Shape> Spawn(const Engine::Ref<Shape>& shapeTemplate, Engine::Vector3 position);
    void Announce(std::vector<Engine::Ref<Shape>> shapes);
    static float Length(const Engine::Ref<Shape>& shape) { return shape ? shape->LengthSize : 0.0f; }
};
