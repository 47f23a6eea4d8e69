/*
 * Advances a scaled and an unscaled game clock once per frame and offers a separate real-time
 * clock. BeginFrame does all the frame arithmetic; the getters only read the stored results, so
 * they give the same answer throughout a frame. Settings are validated when set, which lets
 * BeginFrame use them unchecked.
 */
#include "engine/runtime/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Taken when the library is loaded, which is the start of the process for the host.
const SteadyClock::time_point processStart = SteadyClock::now();

// Uses the steady clock, so changes to the system's wall time cannot move it backwards.
double ProcessSeconds() {
    return std::chrono::duration<double>(SteadyClock::now() - processStart).count();
}

struct TimeState {
    // Kept as doubles because the totals grow by small steps; the float getters narrow only the
    // result, so rounding does not build up.
    double unscaledDelta = 0.0;
    double delta = 0.0;
    double scaledTime = 0.0;
    double unscaledTime = 0.0;
    int32_t frameCount = 0;
    float timeScale = 1.0f;
    int32_t targetFrameRate = -1;
    float fixedDeltaTime = Time::kDefaultFixedDeltaTime;
    float maximumDeltaTime = Time::kDefaultMaximumDeltaTime;
    std::function<double()> realtimeSource;
};

TimeState& State() {
    static TimeState state;
    return state;
}

// Refuses NaN and infinity as well as zero and negative values.
bool IsPositive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

}  // namespace

void Time::BeginFrame(double unscaledDelta) {
    TimeState& state = State();
    // A NaN or infinity let through could spoil the running totals for good. The frame still
    // counts, with zero length.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0) {
        Log::Error("Time.BeginFrame: the frame time must be a finite, non-negative number of seconds; got " +
                   std::to_string(unscaledDelta) + ", using 0.");
        unscaledDelta = 0.0;
    }
    // With default settings and a scale of 0.5, a 1 second frame is cut to 0.3333333, and the
    // scaled delta is about 0.1667. The cut time is dropped from both clocks, not carried over.
    state.unscaledDelta = std::min(unscaledDelta, static_cast<double>(state.maximumDeltaTime));
    state.delta = state.unscaledDelta * state.timeScale;
    state.unscaledTime += state.unscaledDelta;
    state.scaledTime += state.delta;
    ++state.frameCount;
}

void Time::Reset() {
    // processStart lies outside this state, so the process clock runs on across a Reset.
    State() = TimeState{};
}

float Time::deltaTime() {
    return static_cast<float>(State().delta);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(State().unscaledDelta);
}
float Time::time() {
    return static_cast<float>(State().scaledTime);
}
double Time::timeAsDouble() {
    return State().scaledTime;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
int32_t Time::frameCount() {
    return State().frameCount;
}

float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}

double Time::realtimeSinceStartupAsDouble() {
    const auto& source = State().realtimeSource;
    // An empty std::function tests false, which selects the process clock.
    return source ? source() : ProcessSeconds();
}

void Time::SetRealtimeSource(std::function<double()> source) {
    State().realtimeSource = std::move(source);
}

float Time::timeScale() {
    return State().timeScale;
}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time.timeScale must be a finite value of 0 or more; got " + std::to_string(scale) +
                   ", keeping " + std::to_string(State().timeScale) + ".");
        return;
    }
    // Takes effect at the next BeginFrame; the current deltaTime was already computed with the old
    // scale.
    State().timeScale = scale;
}

int32_t Time::targetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int32_t rate) {
    State().targetFrameRate = rate;
}

float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!IsPositive(seconds)) {
        Log::Error("Time.fixedDeltaTime must be positive; got " + std::to_string(seconds) + ".");
        return;
    }
    State().fixedDeltaTime = seconds;
}

float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!IsPositive(seconds)) {
        Log::Error("Time.maximumDeltaTime must be positive; got " + std::to_string(seconds) + ".");
        return;
    }
    // Limits frames from the next BeginFrame on.
    State().maximumDeltaTime = seconds;
}

}  // namespace Engine
