#pragma once

#include <functional>

#include "engine/core/DateTime.h"

namespace Engine {

// The wall clock behind DateTime::UtcNow and DateTime::Now. Tests install a source to fix the time.
class Clock {
public:
    // The current instant, as a UTC date-time (a source's value is taken as UTC whatever its kind).
    static DateTime UtcNow();
    // Replaces the source; an empty function restores the system clock. Safe to call from any thread.
    static void SetSource(std::function<DateTime()> source);
};

}  // namespace Engine
