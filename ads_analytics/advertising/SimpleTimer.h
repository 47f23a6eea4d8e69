#pragma once

#include "engine/core/Action.h"

namespace Modules::Advertising {

// A countdown advanced by its owner, which calls back once when it runs out.
class SimpleTimer {
public:
    // Starts at `duration`; a duration of about 0 calls back at once.
    SimpleTimer(float duration, Engine::Action<> callback);

    void ResetTimer(float duration, Engine::Action<> callback);
    // Counts `delay` seconds down; a timer at 0 ignores further updates.
    void CustomUpdate(float delay);

    [[nodiscard]] float RemainingTime() const { return remainingTime; }
    void SetRemainingTime(float value) { remainingTime = value; }

private:
    Engine::Action<> completeCallback;
    float remainingTime = 0.0f;
};

}  // namespace Modules::Advertising
