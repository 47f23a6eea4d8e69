#pragma once

#include <cstdint>

#include "engine/core/Event.h"

// Counts the results of a level's scored chunks and turns them into the level's stars.
class PerfectsController {
public:
    enum class ChunkResultType : int32_t { None = 0, Positive = 1, Negative = 2 };

    // Scores one chunk against the gameplay room's good-result filling (0.75 when there is no room config)
    // and raises OnChunkFinishedAction with the result; counts it only when aggregate. True for a success.
    bool AddResult(float filling, bool agregateTuResults);

    // 0 when no chunk was filled at all; else 3, 2 or 1 by the share of successes (0.8 and 0.5).
    int32_t LevelStarsCount() const;
    // The stars the level gives: LevelStarsCount, but at least the level's minimum.
    int32_t LevelStarsCount(int32_t minStarsCount) const;
    int32_t TotalChunksCounter() const { return SuccessChunksCounter + FailedChunksCounter + EmptyChunksCounter; }
    // The share of successes among all counted chunks; 0 before the first.
    float LevelFillingProgress() const;

    Engine::Event<ChunkResultType> OnChunkFinishedAction;
    int32_t EmptyChunksCounter = 0;
    int32_t FailedChunksCounter = 0;
    int32_t SuccessChunksCounter = 0;
};
