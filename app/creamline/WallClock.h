#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace Creamline {

// Reads an ISO-8601 date and time in UTC or with an offset: 2026-03-01T09:30:00Z, 2026-03-01T09:30:00.250+02:00,
// 2026-03-01T09:30Z, or a date alone (midnight UTC). Nothing for any other text or a date outside the
// calendar.
std::optional<Engine::DateTime> ParseIsoDateTime(std::string_view text);

// The wall clock of a run. Fixed (--clock), it stands at its start when the run begins and then moves
// with the game time played and the seconds spent in the background, so that one seed sees the same dates;
// otherwise it is the machine's clock.
class WallClock {
public:
    WallClock(std::optional<Engine::DateTime> start, double frameTime) : start_(start), frameTime_(frameTime) {}

    // Makes Engine::Clock read this clock (the engine's reset forgets it, so a relaunch installs it again).
    // A clock that is not fixed leaves the machine's.
    void Install();
    // The frames played so far; called by the main thread once a frame.
    void SetFrames(int64_t frames) { frames_.store(frames, std::memory_order_relaxed); }
    // Time that passed without frames: the app sat in the background.
    void AddPause(double seconds);

    [[nodiscard]] bool fixed() const { return start_.has_value(); }
    // The start as the run's header shows it: the fixed start in ISO-8601, or "system".
    [[nodiscard]] std::string Describe() const;
    [[nodiscard]] Engine::DateTime Now() const;

private:
    std::optional<Engine::DateTime> start_;
    double frameTime_;
    std::atomic<int64_t> frames_{0};
    std::atomic<int64_t> pausedMicros_{0};
};

}  // namespace Creamline
