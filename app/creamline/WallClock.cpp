/*
 * Gives the engine a date that follows the run instead of the machine. ParseIsoDateTime turns text
 * into a UTC date. Once Install has made Now the engine clock's source, the date is the start plus
 * the time of the frames played plus the pauses added by AddPause. Without a start the engine's
 * clock is left as it is.
 */
#include "app/creamline/WallClock.h"

#include <cctype>
#include <cmath>
#include <exception>

#include "engine/core/Clock.h"

namespace Creamline {

namespace {

// Reads exactly `digits` decimal digits at `at`, moving past them.
bool Digits(std::string_view text, size_t& at, size_t digits, int& value) {
    if (at + digits > text.size()) {
        return false;
    }
    value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    // The position moves once all the digits are read; a failed read leaves it where it was.
    at += digits;
    return true;
}

// A mismatch leaves the position alone, so callers can try alternatives or treat the character as
// optional.
bool Expect(std::string_view text, size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

}  // namespace

std::optional<Engine::DateTime> ParseIsoDateTime(std::string_view text) {
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, at, 4, year) || !Expect(text, at, '-') || !Digits(text, at, 2, month) ||
        !Expect(text, at, '-') || !Digits(text, at, 2, day)) {
        return std::nullopt;
    }
    int64_t fractionTicks = 0;
    int64_t offsetMinutes = 0;
    // A date alone is accepted and means midnight UTC.
    if (at < text.size()) {
        if (!(Expect(text, at, 'T') || Expect(text, at, 't')) || !Digits(text, at, 2, hour) ||
            !Expect(text, at, ':') || !Digits(text, at, 2, minute)) {
            return std::nullopt;
        }
        if (Expect(text, at, ':')) {
            if (!Digits(text, at, 2, second)) {
                return std::nullopt;
            }
            if (Expect(text, at, '.') || Expect(text, at, ',')) {
                int64_t scale = Engine::TimeSpan::TicksPerSecond;
                size_t digits = 0;
                while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
                    // Each digit is worth a tenth of the one before: ".25" adds 2 tenths and 5
                    // hundredths of a second. Digits finer than a tick add nothing, as the scale
                    // has reached zero.
                    scale /= 10;
                    fractionTicks += (text[at] - '0') * scale;
                    ++at;
                    ++digits;
                }
                if (digits == 0) {
                    return std::nullopt;
                }
            }
        }
        // A time of day without a zone would be read differently on every machine: it must name one.
        if (Expect(text, at, 'Z') || Expect(text, at, 'z')) {
        } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            const int sign = text[at] == '-' ? -1 : 1;
            ++at;
            int hours = 0, minutes = 0;
            if (!Digits(text, at, 2, hours)) {
                return std::nullopt;
            }
            // The colon is optional: "+05:30" and "+0530" both give 330 minutes.
            Expect(text, at, ':');
            if (!Digits(text, at, 2, minutes) || hours > 23 || minutes > 59) {
                return std::nullopt;
            }
            offsetMinutes = sign * (hours * 60 + minutes);
        } else {
            return std::nullopt;
        }
        if (at != text.size()) {
            return std::nullopt;
        }
    }
    // Month and year are checked before DaysInMonth is asked about them.
    if (month < 1 || month > 12 || day < 1 || year < 1 || day > Engine::DateTime::DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    try {
        const Engine::DateTime named(year, month, day, hour, minute, second, Engine::DateTimeKind::Utc);
        // The offset is subtracted to reach UTC, so 10:00+02:00 becomes 08:00.
        return named.AddTicks(fractionTicks - offsetMinutes * Engine::TimeSpan::TicksPerMinute);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void WallClock::Install() {
    if (!start_) {
        return;
    }
    // The source holds a pointer to this object, which must stay alive and in place while the
    // source is in use.
    Engine::Clock::SetSource([this] { return Now(); });
}

void WallClock::AddPause(double seconds) {
    pausedMicros_.fetch_add(static_cast<int64_t>(std::llround(seconds * 1e6)), std::memory_order_relaxed);
}

std::string WallClock::Describe() const {
    return start_ ? start_->ToString("o") : std::string("system");
}

Engine::DateTime WallClock::Now() const {
    if (!start_) {
        return Engine::Clock::UtcNow();
    }
    // Whole game microseconds, so that the same frames always give the same date.
    const int64_t played = std::llround(static_cast<double>(frames_.load(std::memory_order_relaxed)) * frameTime_ * 1e6);
    const int64_t micros = played + pausedMicros_.load(std::memory_order_relaxed);
    return start_->AddTicks(micros * (Engine::TimeSpan::TicksPerMillisecond / 1000));
}

}  // namespace Creamline
