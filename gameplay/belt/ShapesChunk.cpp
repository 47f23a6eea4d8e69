/*
 * Scores cream hits against the combined length of a group of shapes. Distances are local to the
 * first shape's world x, which is read afresh on each call, while the extent is measured once, in
 * the constructor. The shapes must therefore stand in their final spacing before the chunk is
 * built. Hits become local ranges in rangesFloat, whose summed length over the extent is the
 * filling.
 */
#include "gameplay/belt/ShapesChunk.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Instantiate.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameplayEnv.h"
#include "shell/rooms/GameplayRoomConfig.h"

ShapesChunk::ShapesChunk(bool isFever, std::vector<Engine::Ref<Shape>> shapes)
    : shapesList(std::move(shapes)), isFeverChunk(isFever) {
    if (!shapesList.empty()) {
        firstShape = shapesList.front();
    }
    // Runs after firstShape is set, because without it the extent would stay 0 to 0.
    InitMinMaxLocalX();
}

bool ShapesChunk::Contains(const Shape& shape) const {
    return std::any_of(shapesList.begin(), shapesList.end(),
                       [&shape](const Engine::Ref<Shape>& s) { return s.Get() == &shape; });
}

float ShapesChunk::GetChunkPosition() const { return firstShape ? firstShape->transform().position().x : 0.0f; }

bool ShapesChunk::IsSimpleShape() const {
    // A null entry makes the answer false, while an empty list gives true.
    return std::all_of(shapesList.begin(), shapesList.end(), [](const Engine::Ref<Shape>& s) {
        return s && static_cast<int32_t>(s->GetSelfType()) == 0;
    });
}

// Widens the first shape's own span by each other shape's edges. With a first shape of length 1 at
// x 5 and a second of length 2 at x 6.5, d is 1.5, so the extent runs from -0.5 to 2.5 and its
// centre is 1.
void ShapesChunk::InitMinMaxLocalX() {
    if (!firstShape) {
        return;
    }
    const float half = firstShape->LengthSize / 2.0f;
    minLocalX = -half;
    maxLocalX = half;
    const float position = GetChunkPosition();
    for (const Engine::Ref<Shape>& s : shapesList) {
        if (!s || s.Get() == firstShape.Get()) {
            continue;
        }
        const float d = s->transform().position().x - position;
        maxLocalX = std::max(maxLocalX, d + s->LengthSize / 2.0f);
        minLocalX = std::min(minLocalX, d - s->LengthSize / 2.0f);
    }
}

Engine::Ref<Engine::GameObject> ShapesChunk::Place(const Engine::Ref<Engine::GameObject>& original) const {
    float topY = 0.0f;
    if (!firstShape || !firstShape->GetCollidersTopY(topY) || !original) {
        return {};
    }
    const Engine::Vector3 at(GetChunkPosition() + (minLocalX + maxLocalX) / 2.0f, topY, 0.0f);
    return Engine::Instantiate(original, at, Engine::Quaternion::identity(), &firstShape->transform());
}

void ShapesChunk::AddKey(TouchCallback callback) {
    const auto config = GameplayEnv::RoomConfig();
    Engine::Ref<Engine::GameObject> placed = Place(config ? config->IngameKeyTemplate() : nullptr);
    // A failed placement leaves an earlier key and its callback as they were.
    if (placed) {
        keyObject = placed;
        onKeyTouched = std::move(callback);
    }
}

void ShapesChunk::AddCoin(TouchCallback callback) {
    const auto config = GameplayEnv::RoomConfig();
    Engine::Ref<Engine::GameObject> placed = Place(config ? config->IngameCoinTemplate() : nullptr);
    if (placed) {
        coinObject = placed;
        onCoinTouched = std::move(callback);
    }
}

void ShapesChunk::OnShapeCollidedByCream(const Shape&, Engine::Vector3 worldPoint) {
    const float x = worldPoint.x - GetChunkPosition();
    // A hit at local x 0.2 adds the range 0.165 to 0.235.
    rangesFloat.Add(x - ONE_SEGMENT_LENGTH_HALF, x + ONE_SEGMENT_LENGTH_HALF);
    const float centre = (minLocalX + maxLocalX) / 2.0f;
    if (keyObject && std::fabs(x - centre) < OBJ_TOUCH_DISTANCE) {
        Engine::Ref<Engine::GameObject> key = keyObject;
        // Cleared before the callback runs, so a further hit raised from inside it cannot hand out
        // the same key twice.
        keyObject = {};
        if (onKeyTouched) {
            onKeyTouched(key);
        }
    }
    if (coinObject && std::fabs(x - centre) < OBJ_TOUCH_DISTANCE) {
        Engine::Ref<Engine::GameObject> coin = coinObject;
        coinObject = {};
        if (onCoinTouched) {
            onCoinTouched(coin);
        }
    }
}

bool ShapesChunk::IsFinishedOnThisUpdate(float& filling) {
    const float extent = maxLocalX - minLocalX;
    // Written before the finished test, so the caller gets a filling on later calls too.
    filling = extent > 0.0f ? std::clamp(rangesFloat.GetSummLength() / extent, 0.0f, 1.0f) : 0.0f;
    if (finished) {
        return false;
    }
    finished = maxLocalX + GetChunkPosition() < 0.0f;
    return finished;
}
