/*
 * Formats time spans as clock texts with fixed separators. Spans of zero or less never show a
 * sign: three of the formats return a constant zero text for them, the other two raise the span to
 * zero before composing.
 */
#include "framework/extensions/TimeSpanExtension.h"

#include <algorithm>

#include "engine/core/Format.h"

namespace Modules::General {

namespace {

bool IsPositive(Engine::TimeSpan span) {
    return span.TotalSeconds() > 0;
}

// Negative spans would print every part with its own sign ("-01:-02").
Engine::TimeSpan NotNegative(Engine::TimeSpan span) {
    return std::max(span, Engine::TimeSpan::Zero());
}

}  // namespace

std::string TimeSpanExtension::ToHHMMSS(Engine::TimeSpan span) {
    if (!IsPositive(span)) {
        return "00:00:00";
    }
    return Engine::Format::Compose("{0:D2}:{1:D2}:{2:D2}", span.Hours(), span.Minutes(), span.Seconds());
}

std::string TimeSpanExtension::ToHHMM(Engine::TimeSpan span) {
    if (!IsPositive(span)) {
        return "00:00";
    }
    return Engine::Format::Compose("{0:D2}:{1:D2}", span.Hours(), span.Minutes());
}

std::string TimeSpanExtension::ToMMSS(Engine::TimeSpan span) {
    if (!IsPositive(span)) {
        return "00:00";
    }
    // Uses only the minutes part, so 1 h 5 min 30 s gives "05:30", where ToTimerString gives
    // "65:30".
    return Engine::Format::Compose("{0:D2}:{1:D2}", span.Minutes(), span.Seconds());
}

std::string TimeSpanExtension::ToTimerString(Engine::TimeSpan span) {
    span = NotNegative(span);
    // Hours are folded into the minutes, which may grow past two digits: D2 sets a minimum width.
    return Engine::Format::Compose("{0:D2}:{1:D2}", span.Hours() * 60 + span.Minutes(), span.Seconds());
}

std::string TimeSpanExtension::ToShortTimeString(Engine::TimeSpan span) {
    span = NotNegative(span);
    // Days are folded into the unpadded hours: 1 day 2 h 3 min 4 s gives "26:03:04".
    return Engine::Format::Compose("{0}:{1:D2}:{2:D2}", span.Days() * 24 + span.Hours(), span.Minutes(),
                                   span.Seconds());
}

}  // namespace Modules::General
