#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "gameplay/belt/RangesFloat.h"
#include "shell/content/Shape.h"

// Shapes spawned together and scored as one. It records which stretches of its length got cream, carries
// at most one key and one coin, and reports itself finished once, when its right edge passes x 0.
class ShapesChunk {
public:
    static constexpr float OBJ_TOUCH_DISTANCE = 0.15f;
    static constexpr float ONE_SEGMENT_LENGTH = 0.07f;
    static constexpr float ONE_SEGMENT_LENGTH_HALF = 0.035f;

    using TouchCallback = Engine::Action<Engine::Ref<Engine::GameObject>>;

    // shapes holds at least one shape; the first one's world x is the chunk's position.
    ShapesChunk(bool isFeverChunk, std::vector<Engine::Ref<Shape>> shapes);

    // The chunk's shapes in spawn order (the set and the list of the chunk are the same shapes).
    const std::vector<Engine::Ref<Shape>>& Shapes() const { return shapesList; }
    const std::vector<Engine::Ref<Shape>>& ShapesList() const { return shapesList; }
    bool Contains(const Shape& shape) const;

    float GetChunkPosition() const;
    const Engine::Ref<Shape>& GetFirstShape() const { return firstShape; }
    // Every shape is an ordinary dessert (type 0).
    bool IsSimpleShape() const;

    // Places the room's key (or coin) template on top of the first shape's colliders, riding with it;
    // nothing when that shape has no colliders.
    void AddKey(TouchCallback onKeyTouched);
    void AddCoin(TouchCallback onCoinTouched);
    // Covers ONE_SEGMENT_LENGTH around the hit's x; a hit near the centre collects the key and the coin.
    void OnShapeCollidedByCream(const Shape& shape, Engine::Vector3 worldPoint);
    // filling: covered length over the extent, in [0, 1], on every call. True exactly once: in the call in
    // which the right edge is first left of x 0.
    bool IsFinishedOnThisUpdate(float& filling);

    bool IsFeverChunk() const { return isFeverChunk; }
    int32_t FeverChunkIndex() const { return feverChunkIndex; }
    void SetFeverChunkIndex(int32_t value) { feverChunkIndex = value; }
    bool isLastFeverChunk() const { return lastFeverChunk; }
    void SetIsLastFeverChunk(bool value) { lastFeverChunk = value; }

    float minLocalX = 0.0f;
    float maxLocalX = 0.0f;
    RangesFloat rangesFloat;
    bool finished = false;
    TouchCallback onKeyTouched;
    TouchCallback onCoinTouched;
    Engine::Ref<Engine::GameObject> keyObject;
    Engine::Ref<Engine::GameObject> coinObject;

private:
    void InitMinMaxLocalX();
    // The placed object, or none when the first shape has no colliders or there is no template.
    Engine::Ref<Engine::GameObject> Place(const Engine::Ref<Engine::GameObject>& original) const;

    std::vector<Engine::Ref<Shape>> shapesList;
    Engine::Ref<Shape> firstShape;
    bool isFeverChunk = false;
    int32_t feverChunkIndex = -1;
    bool lastFeverChunk = false;
};
