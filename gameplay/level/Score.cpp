/*
 * Adds up frame time and reports it as a share of the target time, clamped to 0..1.
 */
#include "gameplay/level/Score.h"

#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

// A speedScale of 2 halves the offset to 4 seconds, so with a 60 second target ProgressWithOffset
// is 60 / 64 when Progress reaches 1.
Score::Score(float targetTime, float scorePerSecond, float speedScale)
    : targetTime(targetTime), progressOffset(PROGRESS_OFFSET_SEC / speedScale) {}

void Score::Update() {
    total += Engine::Time::deltaTime();
    Charged.Invoke();
}

float Score::Progress() const {
    return Engine::Mathf::Clamp01(total / targetTime);
}

float Score::ProgressWithOffset() const {
    return Engine::Mathf::Clamp01(total / (targetTime + progressOffset));
}
