/*
 * Converts, combines and prints signed durations held as one 64-bit tick count. Integer parts are
 * summed into milliseconds and doubles are scaled into ticks; both paths check the range before a
 * span is built. Addition and subtraction check the integer result itself, while scaling by a
 * factor goes through double and ends in the same conversion as the From methods.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Exceptions.h"

namespace Engine {
namespace {

constexpr const char* kTooLong = "TimeSpan overflowed because the duration is too long.";

[[noreturn]] void ThrowTooLong() {
    throw ArgumentOutOfRangeException({}, kTooLong);
}

// Turns a tick count held in a double into a span; 2^63 itself is the one value that rounds onto MaxValue.
TimeSpan FromDoubleTicks(double ticks) {
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // NaN compares false with both limits below, so it would slip past them into the integer cast.
    if (std::isnan(ticks)) {
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    }
    // -2^63 is exactly MinValue and passes; the infinities are rejected here.
    if (ticks > kLimit || ticks < -kLimit) {
        ThrowTooLong();
    }
    // INT64_MAX has no exact double and becomes 2^63, which the cast below cannot hold; this
    // branch makes MaxValue * 1.0 give MaxValue again.
    if (ticks == kLimit) {
        return TimeSpan::MaxValue();
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan Interval(double value, int64_t ticksPerUnit) {
    return FromDoubleTicks(value * static_cast<double>(ticksPerUnit));
}

TimeSpan FromMillisecondTotal(int64_t milliseconds) {
    // Dividing first gives a limit of 922337203685477 on either side, so the multiplication below
    // cannot overflow.
    constexpr int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;
    if (milliseconds > kMaxMilliseconds || milliseconds < -kMaxMilliseconds) {
        ThrowTooLong();
    }
    return TimeSpan(milliseconds * TimeSpan::TicksPerMillisecond);
}

}  // namespace

// The parts are widened before multiplying and may differ in sign: (1, -30, 0) is 1800 seconds, or
// 18,000,000,000 ticks.
TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds)
    : TimeSpan(FromMillisecondTotal((int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000)) {}

TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
    : TimeSpan(FromMillisecondTotal(
          (int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
          milliseconds)) {}

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, TicksPerMillisecond);
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    if (ticks_ == INT64_MIN) {
        throw ArgumentOutOfRangeException(
            {}, "Negating the minimum value of a twos complement number is invalid.");
    }
    return TimeSpan(-ticks_);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &sum)) {
        ThrowTooLong();
    }
    return TimeSpan(sum);
}

// Checked directly instead of adding -b: -1 tick minus MinValue is exactly MaxValue, yet negating
// MinValue throws.
TimeSpan operator-(TimeSpan a, TimeSpan b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference)) {
        ThrowTooLong();
    }
    return TimeSpan(difference);
}

TimeSpan operator*(TimeSpan span, double factor) {
    // A zero span times infinity is NaN too; that case is caught in FromDoubleTicks.
    if (std::isnan(factor)) {
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.", "factor");
    }
    // nearbyint rounds halves to even under the default rounding mode, like Math.Round.
    return FromDoubleTicks(std::nearbyint(static_cast<double>(span.ticks_) * factor));
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude so that MinValue, which has no positive counterpart, prints too.
    const uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    // For -15,000,000 ticks the magnitude splits into 0 days, 1 second and a fraction of
    // 5,000,000, printed as -00:00:01.5000000.
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t rest = magnitude % TicksPerDay;
    const auto hours = static_cast<unsigned>(rest / TicksPerHour);
    const auto minutes = static_cast<unsigned>(rest / TicksPerMinute % 60);
    const auto seconds = static_cast<unsigned>(rest / TicksPerSecond % 60);
    const auto fraction = static_cast<unsigned>(rest % TicksPerSecond);

    // The longest text is a sign, 8 day digits, a dot, 8 characters of time, a dot and 7 digits:
    // 26 characters.
    char buffer[48];
    int length = 0;
    if (ticks_ < 0) {
        buffer[length++] = '-';
    }
    if (days != 0) {
        length += std::snprintf(buffer + length, sizeof buffer - length, "%llu.",
                                static_cast<unsigned long long>(days));
    }
    length +=
        std::snprintf(buffer + length, sizeof buffer - length, "%02u:%02u:%02u", hours, minutes, seconds);
    if (fraction != 0) {
        length += std::snprintf(buffer + length, sizeof buffer - length, ".%07u", fraction);
    }
    return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace Engine
