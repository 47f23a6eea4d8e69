/*
 * Hands out the current UTC time, taken from an installed function if there is one and from the
 * system clock in 100 ns ticks otherwise, with one mutex guarding that function.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <mutex>

namespace Engine {
namespace {

struct Source {
    std::mutex mutex;
    std::function<DateTime()> function;
};

Source& CurrentSource() {
    static Source source;
    return source;
}

DateTime SystemUtcNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(DateTime::UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

}  // namespace

DateTime Clock::UtcNow() {
    std::function<DateTime()> source;
    {
        std::lock_guard lock(CurrentSource().mutex);
        // Copied under the lock, so that a SetSource on another thread cannot destroy the function
        // while it is being called.
        source = CurrentSource().function;
    }
    // Called outside the lock, so a source may install another source.
    return source ? DateTime::SpecifyKind(source(), DateTimeKind::Utc) : SystemUtcNow();
}

void Clock::SetSource(std::function<DateTime()> source) {
    std::lock_guard lock(CurrentSource().mutex);
    CurrentSource().function = std::move(source);
}

}  // namespace Engine
