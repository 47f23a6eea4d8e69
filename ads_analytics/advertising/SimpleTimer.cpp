/*
 * Counts down by the steps its owner passes in and calls back on reaching zero.
 */
#include "ads_analytics/advertising/SimpleTimer.h"

#include <utility>

#include "engine/math/Mathf.h"

namespace Modules::Advertising {

SimpleTimer::SimpleTimer(float duration, Engine::Action<> callback) {
    ResetTimer(duration, std::move(callback));
}

void SimpleTimer::ResetTimer(float duration, Engine::Action<> callback) {
    remainingTime = duration;
    completeCallback = std::move(callback);
    if (Engine::Mathf::Approximately(duration, 0.0f)) {
        completeCallback();
    }
}

void SimpleTimer::CustomUpdate(float delay) {
    if (remainingTime <= 0.0f) {
        return;
    }
    remainingTime -= delay;
    if (remainingTime <= 0.0f) {
        // Clamped before the call, so the callback reads 0: from 1.0, steps of 0.6 leave 0.4, then
        // -0.2, stored as 0.
        remainingTime = 0.0f;
        completeCallback();
    }
}

}  // namespace Modules::Advertising
