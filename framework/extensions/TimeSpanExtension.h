#pragma once

#include <string>

#include "engine/core/TimeSpan.h"

namespace Modules::General {

// Clock texts of a duration, each part at least two digits.
class TimeSpanExtension {
public:
    // "hh:mm:ss" with the hours part (0-23, whole days left out); "00:00:00" unless the span is positive.
    static std::string ToHHMMSS(Engine::TimeSpan span);
    // "hh:mm" with the hours part; "00:00" unless the span is positive.
    static std::string ToHHMM(Engine::TimeSpan span);
    // "mm:ss" with the minutes part (hours left out); "00:00" unless the span is positive.
    static std::string ToMMSS(Engine::TimeSpan span);
    // "mm:ss" with the hours part counted in the minutes (whole days left out): 1 h 2 min 3 s gives
    // "62:03". A negative span reads as zero.
    static std::string ToTimerString(Engine::TimeSpan span);
    // "h:mm:ss" with whole days counted in the hours: 1 day 2 h 3 min 4 s gives "26:03:04". A negative
    // span reads as zero.
    static std::string ToShortTimeString(Engine::TimeSpan span);
};

}  // namespace Modules::General
