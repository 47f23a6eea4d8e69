#pragma once

#include "engine/core/Event.h"

// The level clock: the seconds during which the world advanced outside fever. The level is long enough once
// it reaches the target time; the HUD's progress bar runs a little longer, so that it fills only as the
// finish arrives.
class Score {
public:
    static constexpr float PROGRESS_OFFSET_SEC = 8.0f;

    // scorePerSecond does not change the clock.
    Score(float targetTime, float scorePerSecond, float speedScale);

    // One frame of advance: the frame time is added and Charged raised.
    void Update();
    void ResetCombos() { Reseted.Invoke(); }

    float Total() const { return total; }
    void SetTotal(float value) { total = value; }
    float Progress() const;
    float ProgressWithOffset() const;
    bool IsComplete() const { return Progress() >= 1.0f; }

    Engine::Event<> Charged;
    Engine::Event<> Reseted;

private:
    float total = 0.0f;
    float targetTime;
    float progressOffset;
};
