#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// The frame clock. The host calls BeginFrame once per frame with the real time that passed; the
// scaled clock (deltaTime, time) runs at timeScale, the unscaled clock ignores it. Main thread only.
class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 0.3333333f;

    // Starts a frame that follows unscaledDelta seconds of real time, clamped to maximumDeltaTime.
    static void BeginFrame(double unscaledDelta);
    // Back to the state at start-up: no frames, scale 1, default settings, the process clock.
    static void Reset();

    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float time();
    [[nodiscard]] static double timeAsDouble();
    [[nodiscard]] static float unscaledTime();
    [[nodiscard]] static double unscaledTimeAsDouble();
    [[nodiscard]] static int32_t frameCount();

    // Seconds since the process started, from the monotonic source (not the frame clock).
    [[nodiscard]] static float realtimeSinceStartup();
    [[nodiscard]] static double realtimeSinceStartupAsDouble();
    // Replaces the monotonic source (seconds); an empty function restores the process clock.
    static void SetRealtimeSource(std::function<double()> source);

    [[nodiscard]] static float timeScale();
    // 0 stops the scaled clock; a negative or non-finite scale is refused with an error.
    static void SetTimeScale(float scale);

    // The frame rate the host aims for; -1 (the default) lets the host choose.
    [[nodiscard]] static int32_t targetFrameRate();
    static void SetTargetFrameRate(int32_t rate);

    [[nodiscard]] static float fixedDeltaTime();
    // Must be positive; anything else is refused with an error.
    static void SetFixedDeltaTime(float seconds);

    [[nodiscard]] static float maximumDeltaTime();
    // Must be positive; anything else is refused with an error.
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace Engine
