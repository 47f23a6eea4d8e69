/*
 * Runs the belt tick by tick and keeps its shapes, chunks and cached collider bounds in step. Init
 * wires the generator to AddChunk and prefills the belt, Go then opens item placing and plans the
 * fever section, and UpdateSelf does the work of a tick: drop, move, score, refresh the bounds,
 * advance the cream. New shapes enter through AddChunk, called while the generator spawns, and
 * leave through RemoveShape. The running count of simple chunks, chunksPassed, drives both the
 * odds of keys and coins and the start and end of fever.
 */
#include "gameplay/belt/Conveyor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameplayEnv.h"
#include "gameplay/cream/CreamCreator.h"
#include "shell/animation/TimedAnimations.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayControllerBase.h"

namespace {

// The inventory's pick-up and fever counters of the current level index; 0 without an inventory.
int32_t PickedUpKeys() {
    const Inventory* inventory = GameplayEnv::TheInventory();
    return inventory ? inventory->CurrentLevelPickedUpKeys() : 0;
}

int32_t PickedUpCoins() {
    const Inventory* inventory = GameplayEnv::TheInventory();
    return inventory ? inventory->CurrentLevelPickedUpCoins() : 0;
}

int32_t FeverCompletions() {
    const Inventory* inventory = GameplayEnv::TheInventory();
    return inventory ? inventory->CurrentLevelFeverCompletions() : 0;
}

// Makes one draw per try and counts the hits, so the result lies between 0 and tries. A negative
// tries, as when more was picked up than the balance grants, skips the loop and gives 0.
int32_t RollBudget(int32_t tries, float chance) {
    int32_t budget = 0;
    for (int32_t i = 0; i < tries; ++i) {
        if (Engine::Random::Range(0.0f, 1.0f) <= chance) {
            ++budget;
        }
    }
    return budget;
}

// Whether the chunk's first shape has somewhere to carry a key or coin.
bool CanCarry(const ShapesChunk& chunk) {
    float top = 0.0f;
    return chunk.GetFirstShape() && chunk.GetFirstShape()->GetCollidersTopY(top);
}

}  // namespace

void Conveyor::Init(Engine::Ref<ShapeGenerator> generator, Engine::Ref<CreamCreator> creamCreator,
                    float averageChunks, ChunkFinishedCallback chunkFinished, TouchCallback keyTouched,
                    TouchCallback coinTouched) {
    averageChunksCount = averageChunks;
    onChunkFinished = std::move(chunkFinished);
    onKeyTouched = std::move(keyTouched);
    onCoinTouched = std::move(coinTouched);

    if (lineMeshRenerer) {
        lineMaterial = lineMeshRenerer->material();
    }
    targetLineColor = baseLineColor;
    lineColor = baseLineColor;
    ApplyLineColor();

    _creamCreator = std::move(creamCreator);
    _generator = std::move(generator);
    if (_generator) {
        _generator->transform().SetPosition({DestroyPoint(), 0.0f, 0.0f});
    }

    chunks.clear();
    // BuildTape registers its segments in this map, so it has to be in place first. Anyone still
    // holding the previous shared map keeps the old entries.
    colliders = std::make_shared<CollisionDetectorMap>();
    BuildTape();

    coinsOnTape = 0;
    maxKeysCount = 0;
    keysOnTape = 0;
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    if (balance) {
        maxKeysCount = RollBudget(balance->InGameKeysCount() - PickedUpKeys(), balance->InGameKeysChanceAppear());
    }
    maxCoinsCount = 0;
    if (balance) {
        maxCoinsCount =
            RollBudget(balance->InGameCoinsCount() - PickedUpCoins(), balance->InGameCoinsChanceAppear());
    }

    if (_generator) {
        _generator->SetParentConveyor(Engine::Ref<Conveyor>(this));
        // The handler must be bound before FillTape: the generator announces nothing while it has
        // no listener, and the prefilled shapes would then stand on the belt without being stored
        // or moved.
        _generator->ChunkReady.Add(Engine::Action<const std::shared_ptr<ShapesChunk>&>::Bind(this, &Conveyor::AddChunk));
        _generator->FillTape(DestroyPoint(), StartPoint());
        _generator->StartGeneration();
    }
}

void Conveyor::BuildTape() {
    _tapeSegments.clear();
    _tapeSegments.reserve(kTapeSegmentsCount);
    if (!_tapeSegment) {
        return;
    }
    // Lays the segments one unit apart, from local x -8 (-13 + 5) to 4 (-1 + 5), the stretch over
    // which Move wraps them.
    for (int32_t i = -kTapeSegmentsCount; i <= -1; ++i) {
        Engine::Ref<Engine::Collider> segment =
            Engine::Instantiate(_tapeSegment, _tape ? _tape.Get() : &transform(), false);
        if (!segment) {
            continue;
        }
        segment->transform().SetLocalPosition({static_cast<float>(i) + StartPoint(), 0.0f, 0.0f});
        _tapeSegments.emplace_back(&segment->transform());
        Register(segment);
    }
}

// Entries are keyed by instance id, so registering a collider again replaces its detector.
void Conveyor::Register(const Engine::Ref<Engine::Collider>& collider) {
    if (collider) {
        (*colliders)[collider->GetInstanceID()] = CollisionDetector::GetAuto(collider);
    }
}

void Conveyor::Go() {
    canPlaceKeys = true;
    canPlaceCoins = true;
    // The prefilled chunks have already raised chunksPassed; the key and coin odds count from this
    // mark instead.
    chunksPassedOnStart = chunksPassed;
    if (_generator) {
        _generator->AllowObstacles();
    }
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    if (!balance) {
        return;
    }
    const int32_t levelIndex = GameplayEnv::CurrentLevelIndex();
    float chance = balance->FeverModeChance();
    // Below the minimum level fever cannot open, on exactly that level the roll is certain to
    // succeed, and above it the configured chance applies.
    if (levelIndex < balance->FeverModeMinLevel()) {
        chance = 0.0f;
    } else if (levelIndex == balance->FeverModeMinLevel()) {
        chance = 1.0f;
    }
    // Returning here or after a failed roll leaves chunksBeforeFeverMode as it was; its default of
    // -1 tells AddChunk that no fever is planned.
    if (FeverCompletions() > 0 || !_generator || !_generator->HasFeverModeStartTemplate()) {
        return;
    }
    // The draw ends at 0.9999 and the test is strict, so a chance of 1 passes whatever is drawn
    // and a chance of 0 never does.
    if (!(Engine::Random::Range(0.0f, 0.9999f) < chance)) {
        return;
    }
    feverModeChunksCount =
        std::max(0, Engine::Random::Range(balance->FeverModeShapesMin(), balance->FeverModeShapesMax() + 1));
    // Puts the section near the middle of the expected chunks: with an average of 30, 6 fever
    // chunks and 4 already passed, it starts at 4 + (30 - 6) / 2 = 16. The floor of 1 keeps the
    // start ahead of the current count even when the section is longer than the average.
    chunksBeforeFeverMode =
        chunksPassed + std::max(1, (static_cast<int32_t>(averageChunksCount) - feverModeChunksCount) / 2);
}

void Conveyor::UpdateSelf(float speedScale) {
    if (!GameplayControllerBase::IsGameplayActive()) {
        return;
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (!shapes[i] || shapes[i]->transform().position().x < DestroyPoint()) {
            // RemoveShape erases from the vector being walked, so the loop ends after one removal.
            // Further shapes past the end wait for the next ticks, one each.
            RemoveShape(i);
            break;
        }
    }
    Engine::Vector3 displacement = Engine::Vector3::zero();
    if (!isStopped) {
        Move(speedScale, displacement);
        CheckChunksFinishing();
    }
    // The bounds are read after the move and before the cream, so that the cream tests against
    // this tick's positions. A stopped belt comes through here too, with a zero displacement.
    for (auto& [id, detector] : *colliders) {
        detector->UpdateValues();
    }
    if (_creamCreator) {
        _creamCreator->UpdateSelf(displacement, speedScale);
    }
}

void Conveyor::RemoveShape(size_t index) {
    // Held by value, because the erase below drops the vector's own reference.
    const Engine::Ref<Shape> shape = shapes[index];
    shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(index));
    if (!shape) {
        return;
    }
    const auto holder = std::find_if(chunks.begin(), chunks.end(),
                                     [&](const std::shared_ptr<ShapesChunk>& c) { return c->Contains(*shape); });
    // The whole chunk goes with the first of its shapes to leave. Other shapes of a set ride on
    // and find no holder when their own turn comes.
    if (holder != chunks.end()) {
        chunks.erase(holder);
    }
    // The detectors must go before the object is destroyed, since UpdateSelf refreshes each entry
    // left in the map.
    for (const Engine::Ref<Engine::Collider>& collider : shape->Colliders) {
        if (collider) {
            colliders->Remove(collider->GetInstanceID());
        }
    }
    Engine::Destroy(shape->gameObject());
}

void Conveyor::Move(float speedScale, Engine::Vector3& displacement) {
    displacement = Engine::Vector3(Speed * speedScale * Engine::Time::deltaTime(), 0.0f, 0.0f);
    for (const Engine::Ref<Engine::Transform>& segment : _tapeSegments) {
        if (!segment) {
            continue;
        }
        Engine::Vector3 local = segment->localPosition() - displacement;
        // The overshoot is carried over to keep the spacing even: a segment reaching -8.02
        // reappears at 5 + (-8.02 + 8) = 4.98.
        if (local.x <= DestroyPoint()) {
            local.x = StartPoint() + (local.x - DestroyPoint());
        }
        segment->SetLocalPosition(local);
    }
    for (const Engine::Ref<Shape>& shape : shapes) {
        if (!shape) {
            continue;
        }
        shape->Move(displacement);
        // The window around x = 0 is one step wide on either side, so a shape cannot jump across
        // it at a steady pace. With a step of 0.05, a shape going from 0.08 to 0.03 stops the
        // belt. The loop still moves the remaining shapes, which keeps their spacing.
        if (shape->HasAnimation() && std::fabs(shape->transform().position().x) <= displacement.x) {
            isStopped = true;
        }
    }
}

void Conveyor::CheckChunksFinishing() {
    // A report may change the list (a controller reacting to it); walk a copy.
    const std::vector<std::shared_ptr<ShapesChunk>> current = chunks;
    for (const std::shared_ptr<ShapesChunk>& chunk : current) {
        float filling = 0.0f;
        if (chunk->IsSimpleShape() && chunk->IsFinishedOnThisUpdate(filling)) {
            if (onChunkFinished) {
                onChunkFinished(chunk, filling);
            }
            ChunkFinished.Invoke(chunk, filling);
        }
    }
}

void Conveyor::CreateFinish() {
    if (_isFinishReady) {
        return;
    }
    _isFinishReady = true;
    if (_generator) {
        _generator->GenerateFinish();
    }
}

void Conveyor::OnShapeCollidedByCream(const Shape& shape, Engine::Vector3 worldPoint) {
    for (const std::shared_ptr<ShapesChunk>& chunk : chunks) {
        if (chunk->Contains(shape)) {
            chunk->OnShapeCollidedByCream(shape, worldPoint);
            return;
        }
    }
}

void Conveyor::AddShine(const std::shared_ptr<ShapesChunk>& chunk) {
    if (GameplayEnv::EffectsEnabled() && chunk && chunk->GetFirstShape() && shapeShineOriginal) {
        ShineAnimation::AddTo(shapeShineOriginal, chunk->GetFirstShape()->transform());
    }
}

void Conveyor::AddChunk(const std::shared_ptr<ShapesChunk>& chunk) {
    for (const Engine::Ref<Shape>& shape : chunk->ShapesList()) {
        shapes.push_back(shape);
        if (shape) {
            for (const Engine::Ref<Engine::Collider>& collider : shape->Colliders) {
                Register(collider);
            }
        }
    }
    const std::shared_ptr<ShapesChunk> last = chunks.empty() ? nullptr : chunks.back();
    // Fever chunks in a row are numbered 0, 1, 2 from the last stored chunk. The first other chunk
    // after them, even one that is not simple, marks the end of the run, so this has to come
    // before the return below.
    if (chunk->IsFeverChunk()) {
        chunk->SetFeverChunkIndex(last && last->IsFeverChunk() ? last->FeverChunkIndex() + 1 : 0);
    } else if (last && last->IsFeverChunk()) {
        last->SetIsLastFeverChunk(true);
    }
    if (!chunk->IsSimpleShape()) {
        return;
    }
    ++chunksPassed;
    chunks.push_back(chunk);
    // A chunk gets a key or a coin, not both. The fever flag is still that of the previous chunk
    // here, so the chunk that opens fever may carry one.
    if (!feverModeEnabled && !TryToAddKey(*chunk)) {
        TryToAddCoin(*chunk);
    }
    if (chunksBeforeFeverMode == -1) {
        return;
    }
    // With a start of 16 and a length of 6, fever turns on at chunk 16 and off at chunk 22. Later
    // chunks set the flag and clear it again within the same call, and a length of 0 does so at
    // once.
    if (!feverModeEnabled && chunksPassed < chunksBeforeFeverMode) {
        return;
    }
    feverModeEnabled = true;
    if (chunksPassed >= chunksBeforeFeverMode + feverModeChunksCount) {
        feverModeEnabled = false;
    }
}

bool Conveyor::TryToAddKey(ShapesChunk& chunk) {
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    if (!canPlaceKeys || !GameplayEnv::KeysEnabled() || keysOnTape >= maxKeysCount ||
        Engine::Mathf::Approximately(averageChunksCount, 0.0f) || !balance ||
        PickedUpKeys() >= balance->InGameKeysCount() || !CanCarry(chunk)) {
        return false;
    }
    // Spreads the keys evenly: each owns a stretch of interval chunks in which its odds climb to
    // 1. With an average of 20 and 4 keys the interval is 5, so the first key has p = 0.2 at chunk
    // 1 and 1 at chunk 5. Once it is placed, p is negative before chunk 5 and starts again at 0.2
    // on chunk 6. The checks above rule out a zero maxKeysCount and a zero interval.
    const float interval = averageChunksCount / static_cast<float>(maxKeysCount);
    const float p = (static_cast<float>(chunksPassed - chunksPassedOnStart) - interval * static_cast<float>(keysOnTape)) /
                    interval;
    if (Engine::Random::Range(0.0f, 1.0f) > p) {
        return false;
    }
    ++keysOnTape;
    chunk.AddKey(onKeyTouched);
    return true;
}

bool Conveyor::TryToAddCoin(ShapesChunk& chunk) {
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    if (!canPlaceCoins || !balance || !balance->IsCoinsBoxEnabled() ||
        GameplayEnv::CurrentLevelIndex() < balance->InGameCoinsMinLevel() ||
        PickedUpCoins() >= balance->InGameCoinsCount() || coinsOnTape >= maxCoinsCount ||
        Engine::Mathf::Approximately(averageChunksCount, 0.0f) || !CanCarry(chunk)) {
        return false;
    }
    // Same spacing rule as for keys, with the coins' own budget and count; maxCoinsCount is above
    // 0 here, as coinsOnTape is below it.
    const float interval = averageChunksCount / static_cast<float>(maxCoinsCount);
    const float p =
        (static_cast<float>(chunksPassed - chunksPassedOnStart) - interval * static_cast<float>(coinsOnTape)) / interval;
    if (Engine::Random::Range(0.0f, 1.0f) > p) {
        return false;
    }
    ++coinsOnTape;
    chunk.AddCoin(onCoinTouched);
    return true;
}

void Conveyor::Update() {
    // Each frame closes a tenth of the remaining difference, so a colour change starts fast and
    // eases out; after 10 frames about 35% is left.
    lineColor = Engine::Color::Lerp(lineColor, targetLineColor, 0.1f);
    ApplyLineColor();
}

void Conveyor::ApplyLineColor() {
    if (lineMaterial) {
        lineMaterial->SetColor("_MainColor", lineColor);
    }
}
