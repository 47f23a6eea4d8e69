/*
 * Decides what is spawned next and how far behind the last shape it stands. LateUpdate hands
 * nextTemplate to GenerateByDistance, which waits for the gap to open; Generate may then swap in a
 * fever shape or an obstacle, spawns and announces it, and picks the following template and
 * distance. _currentShape, nextTemplate and _distanceToNext carry this state between calls, the
 * distance running from centre to centre. Announcing calls into the belt, so its fever flag can
 * change in the middle of Generate.
 */
#include "gameplay/belt/ShapeGenerator.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameplayEnv.h"
#include "gameplay/belt/Conveyor.h"
#include "shell/content/ContentManager.h"
#include "shell/content/LevelAsset.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoomConfig.h"

void ShapeGenerator::Awake() {
    const auto config = GameplayEnv::RoomConfig();
    const int32_t levelIndex = GameplayEnv::CurrentLevelIndex();
    // Must be set before FillTemplates, which filters the owned shapes by it.
    maxShapeLength = config ? config->MaxShapeLengthOnLevel(levelIndex) : std::numeric_limits<float>::max();
    _shapesBeforeObstacleCount = Engine::Random::Range(3, 5);
    FillTemplates();
    // The level asset above hands its balance to its generator.
    if (!levelBalanceData) {
        if (Engine::Ref<LevelAsset> level = GetComponentInParent<LevelAsset>(true)) {
            levelBalanceData = level->levelBalanceData;
        }
    }
    if (levelBalanceData && !levelBalanceData->IsNeedObstacles(levelIndex)) {
        // Without a template, the obstacle branch in Generate is never taken.
        obstacleTemplate = {};
    }
}

void ShapeGenerator::LateUpdate() {
    if (_isActive && !_isFinishing) {
        GenerateByDistance(nextTemplate);
    }
}

void ShapeGenerator::FillTemplates() {
    templates.clear();
    _shapeSet.clear();
    // The level's own list wins outright: it is taken without the length limit, and finalTemplate
    // stays as set.
    if (!_availableShapes.empty()) {
        for (const Engine::Ref<Shape>& shape : _availableShapes) {
            if (shape && shape->HasSet) {
                _shapeSet.push_back(shape);
            }
            templates.push_back(shape);
        }
        return;
    }
    const Inventory* inventory = GameplayEnv::TheInventory();
    const ContentManager* content = GameplayEnv::Content();
    if (inventory == nullptr || content == nullptr) {
        return;
    }
    for (const std::string& name : inventory->AvailableShapes()) {
        Engine::Ref<Shape> shape = content->LoadContentAsset<Shape>(ContentAsset::AssetType::Shape, name);
        if (!shape) {
            continue;
        }
        if (shape->LengthSize <= maxShapeLength) {
            if (shape->HasSet) {
                _shapeSet.push_back(shape);
            }
            templates.push_back(shape);
        }
        // Read even from shapes too long to be templates; when several owned shapes name a final
        // shape, the last one counts.
        if (shape->FinalShape) {
            finalTemplate = shape->FinalShape;
        }
    }
}

bool ShapeGenerator::ConveyorFever() const { return parentConveyor && parentConveyor->FeverModeEnabled(); }

Engine::Ref<Shape> ShapeGenerator::Spawn(const Engine::Ref<Shape>& shapeTemplate, Engine::Vector3 position) {
    if (!shapeTemplate) {
        return {};
    }
    return Engine::Instantiate(shapeTemplate, position, Engine::Quaternion::identity());
}

void ShapeGenerator::Announce(std::vector<Engine::Ref<Shape>> shapes) {
    if (ChunkReady.Count() > 0) {
        ChunkReady.Invoke(std::make_shared<ShapesChunk>(feverModeEnabled, std::move(shapes)));
    }
}

void ShapeGenerator::FillTape(float from, float to) {
    if (templates.empty()) {
        return;
    }
    const Engine::Ref<Shape> first = Engine::Random::Element(templates);
    Engine::Vector3 position = transform().position();
    // Half a length in, so that the first shape's left edge lies at from. With from = -8 and a
    // length of 2, its centre is at -7.
    position.x = from + Length(first) / 2.0f;
    transform().SetPosition(position);
    Generate(first, true);
    while (transform().position().x < to) {
        position = transform().position();
        // The generator walks right in small steps to trigger each spawn and ends at or just past
        // to, where it stays for play. The step does not affect spacing, because Generate places
        // shapes relative to the last one.
        position.x += 0.1f;
        transform().SetPosition(position);
        GenerateByDistance(nextTemplate, true);
    }
}

void ShapeGenerator::StartGeneration() {
    if (!nextTemplate && !templates.empty()) {
        Generate(Engine::Random::Element(templates));
    }
    _isActive = true;
}

void ShapeGenerator::GenerateByDistance(const Engine::Ref<Shape>& shapeTemplate, bool initialFilling) {
    if (!_currentShape || !shapeTemplate) {
        return;
    }
    // With the generator at x = 5 and a distance of 2, the next shape comes once the last one is
    // at 3 or further left.
    if (_currentShape->transform().position().x <= transform().position().x - _distanceToNext) {
        Generate(shapeTemplate, initialFilling);
    }
}

// The template is taken by value because callers pass nextTemplate, which is reassigned further
// down.
void ShapeGenerator::Generate(Engine::Ref<Shape> shapeTemplate, bool) {
    // Entering fever: the start plate comes first.
    if (!feverModeEnabled && ConveyorFever()) {
        feverModeEnabled = true;
        shapeTemplate = feverModeStartTemplate;
        // The stored distance was worked out for another template, so it is rebuilt from the two
        // half lengths: with lengths 1 and 2 it is 0.2 + 0.5 + 1 = 1.7.
        _distanceToNext = _obstacleInterval + Length(_currentShape) / 2.0f + Length(feverModeStartTemplate) / 2.0f;
    }
    if (ConveyorFever()) {
        if (shapeTemplate.Get() != feverModeStartTemplate.Get()) {
            shapeTemplate = GetNextFeverModeShape();
        }
    } else {
        feverModeEnabled = false;
        if (isObstaclesAllowToUse && _shapesBeforeObstacleCounter >= _shapesBeforeObstacleCount && !_isFinishing &&
            obstacleTemplate) {
            shapeTemplate = obstacleTemplate;
            // The obstacle itself is counted at the end of this call, so a drawn count of 4 leaves
            // three spawns before the next one, a whole set counting as one.
            _shapesBeforeObstacleCounter = 0;
            _shapesBeforeObstacleCount = Engine::Random::Range(4, 6);
            _distanceToNext = _obstacleInterval + Length(_currentShape) / 2.0f + Length(obstacleTemplate) / 2.0f;
        }
    }
    if (!shapeTemplate) {
        return;
    }
    if (!feverModeEnabled &&
        std::any_of(_shapeSet.begin(), _shapeSet.end(),
                    [&](const Engine::Ref<Shape>& s) { return s.Get() == shapeTemplate.Get(); })) {
        GenerateSet(shapeTemplate);
        IncrementObstacleCounter();
        return;
    }
    const Engine::Vector3 position = _currentShape
                                         ? _currentShape->transform().position() + Engine::Vector3(_distanceToNext, 0, 0)
                                         : transform().position();
    Engine::Ref<Shape> spawned = Spawn(shapeTemplate, position);
    if (!spawned) {
        return;
    }
    _currentShape = spawned;
    Announce({spawned});
    // The finishing shapes choose no successor; GenerateFinish sets the distance between them
    // itself.
    if (_isFinishing) {
        _isActive = false;
        return;
    }
    nextTemplate = GetNextShape();
    IncrementObstacleCounter();
    const float interval = shapeTemplate.Get() == obstacleTemplate.Get() && obstacleTemplate
                               ? _obstacleInterval
                               : _requiredInterval + AdditionalInterval;
    // Asked again because the chunk just announced may have switched the belt's fever on or off.
    if (ConveyorFever()) {
        _distanceToNext = 1.5f * Length(spawned);
    } else {
        _distanceToNext = interval + Length(spawned) / 2.0f + Length(nextTemplate) / 2.0f;
    }
}

void ShapeGenerator::GenerateSet(const Engine::Ref<Shape>& shapeTemplate) {
    const Engine::Vector3 base = _currentShape ? _currentShape->transform().position() : transform().position();
    float offset = _currentShape ? _distanceToNext : 0.0f;
    Engine::Ref<Shape> first = Spawn(shapeTemplate, base + Engine::Vector3(offset, 0, 0));
    if (!first) {
        return;
    }
    _currentShape = first;
    std::vector<Engine::Ref<Shape>> members{first};
    float total = Length(first);
    float previousLength = Length(first);
    // The first shape is placed whatever its length; up to n more follow until the total would
    // pass maxShapeLength. With a limit of 5 and lengths of 2, the third would make 6, so the set
    // ends at two.
    const int32_t n = Engine::Random::Range(_minCountInSet, _maxCountInSet);
    for (int32_t i = 0; i < n && !_shapeSet.empty(); ++i) {
        const Engine::Ref<Shape> member = Engine::Random::Element(_shapeSet);
        nextTemplate = member;
        total += Length(member);
        if (total > maxShapeLength) {
            break;
        }
        // Half of each neighbour's length and no interval, so the members stand edge to edge:
        // lengths 1 and 2 put the centres 1.5 apart.
        offset += Length(member) / 2.0f + previousLength / 2.0f;
        Engine::Ref<Shape> spawned = Spawn(member, base + Engine::Vector3(offset, 0, 0));
        if (!spawned) {
            break;
        }
        _currentShape = spawned;
        members.push_back(spawned);
        previousLength = Length(member);
    }
    // One announcement for all members makes them a single chunk, scored and counted as one.
    Announce(std::move(members));
    if (!templates.empty()) {
        nextTemplate = Engine::Random::Element(templates);
    }
    _distanceToNext = AdditionalInterval + _requiredInterval + Length(_currentShape) / 2.0f + Length(nextTemplate) / 2.0f;
}

Engine::Ref<Shape> ShapeGenerator::GetNextShape() {
    if (templates.empty()) {
        return {};
    }
    const float u = Engine::Random::Range(0.0f, 1.0f);
    const auto config = GameplayEnv::RoomConfig();
    const float v = config ? config->ShapesInverseCDF().Evaluate(u) : u;
    const int32_t count = static_cast<int32_t>(templates.size());
    // The curve turns an even draw into a weighted position in the list. Of 4 templates, v = 0.6
    // gives index 2, and v = 1 would give 4, which the clamp brings back to 3.
    const int32_t index = std::clamp(static_cast<int32_t>(v * static_cast<float>(count)), 0, count - 1);
    return templates[static_cast<size_t>(index)];
}

Engine::Ref<Shape> ShapeGenerator::GetNextFeverModeShape() {
    if (_feverModeShapes.empty()) {
        return {};
    }
    // Fever shapes come in list order and wrap around. The counter is not reset between sections,
    // so the sequence resumes where it stopped.
    feverShapesCounter %= static_cast<int32_t>(_feverModeShapes.size());
    Engine::Ref<Shape> shape = _feverModeShapes[static_cast<size_t>(feverShapesCounter)];
    feverShapesCounter = (feverShapesCounter + 1) % static_cast<int32_t>(_feverModeShapes.size());
    return shape;
}

void ShapeGenerator::IncrementObstacleCounter() {
    // Neither shapes laid before play nor those of level index 0 count towards an obstacle.
    if (isObstaclesAllowToUse && GameplayEnv::CurrentLevelIndex() > 0) {
        ++_shapesBeforeObstacleCounter;
    }
}

void ShapeGenerator::GenerateFinish() {
    _isFinishing = true;
    // Takes the planned template's half length and the interval back out of an ordinary distance
    // and puts in the pre-final half length, so the pre-final shape touches the last one. With
    // lengths 1 and 2 planned and 3 for the pre-final, 0.5 + 1.5 = 2 remains.
    _distanceToNext = _distanceToNext - (Length(nextTemplate) / 2.0f + _requiredInterval + AdditionalInterval) +
                      Length(preFinalTemplate) / 2.0f;
    Generate(preFinalTemplate);
    _distanceToNext = Length(preFinalTemplate) / 2.0f + Length(finalTemplate) / 2.0f;
    Generate(finalTemplate);
    // _currentShape is now the last shape spawned; testing finalTemplate keeps the paper off the
    // pre-final shape when there is no final one.
    if (paperForFinalShape && _currentShape && finalTemplate) {
        Engine::Ref<Engine::GameObject> paper = Engine::Instantiate(paperForFinalShape, &_currentShape->transform(), false);
        if (paper) {
            paper->transform().SetLocalPosition(Engine::Vector3::zero());
            paper->transform().SetLocalRotation(Engine::Quaternion::identity());
            paper->transform().SetLocalScale(Engine::Vector3::one());
        }
    }
}
