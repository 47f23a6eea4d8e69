/*
 * Turns each chunk's filling into a success or a failure, and the running counts into stars.
 * AddResult changes the counters; the progress and star methods only read them, so they can be
 * called at any point in a level. Nothing here resets the counts.
 */
#include "gameplay/level/PerfectsController.h"

#include <algorithm>
#include <memory>

#include "engine/math/Mathf.h"
#include "shell/env/Env.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomConfig.h"
#include "shell/rooms/RoomManager.h"

namespace {

// Looked up anew for each chunk. If any step from Env to the config is missing, or the config has
// another type, a default-constructed one supplies the threshold.
float MinFillingForGoodResult() {
    if (const auto& env = Env::Instance()) {
        if (const auto& rooms = env->Rooms()) {
            if (const auto room = rooms->GetRoom<GameplayRoom>()) {
                if (const auto config = std::dynamic_pointer_cast<GameplayRoomConfig>(room->Config())) {
                    return config->MinFillingForGoodResult();
                }
            }
        }
    }
    return GameplayRoomConfig().MinFillingForGoodResult();
}

}  // namespace

bool PerfectsController::AddResult(float filling, bool agregateTuResults) {
    ChunkResultType result;
    if (filling >= MinFillingForGoodResult()) {
        result = ChunkResultType::Positive;
        if (agregateTuResults) {
            ++SuccessChunksCounter;
        }
    } else {
        result = ChunkResultType::Negative;
        if (agregateTuResults) {
            if (Engine::Mathf::Approximately(filling, 0.0f)) {
                ++EmptyChunksCounter;
            } else {
                ++FailedChunksCounter;
            }
        }
    }
    // Raised after the counters change, so handlers read totals that include this chunk, and
    // raised for uncounted chunks too.
    OnChunkFinishedAction.Invoke(result);
    return result == ChunkResultType::Positive;
}

float PerfectsController::LevelFillingProgress() const {
    if (TotalChunksCounter() == 0) {
        return 0.0f;
    }
    return static_cast<float>(SuccessChunksCounter) / static_cast<float>(TotalChunksCounter());
}

int32_t PerfectsController::LevelStarsCount() const {
    if (SuccessChunksCounter + FailedChunksCounter == 0) {
        return 0;
    }
    // Empty chunks still weigh on the share: 8 successes, 1 failure and 1 empty give 0.8 and 3
    // stars.
    const float ratio = LevelFillingProgress();
    if (ratio >= 0.8f) {
        return 3;
    }
    if (ratio >= 0.5f) {
        return 2;
    }
    return 1;
}

int32_t PerfectsController::LevelStarsCount(int32_t minStarsCount) const {
    return std::max(LevelStarsCount(), minStarsCount);
}
