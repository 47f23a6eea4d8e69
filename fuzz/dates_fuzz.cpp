// The date readers: a text that reads in the "o" or "G" format writes back, in the same format, as a
// text that reads as the same date-time (ticks and kind). The local zone has a history with offsets of
// whole seconds (local mean time) and daylight saving.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/DateTime.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "Europe/Amsterdam", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    for (const char* format : {"o", "G"}) {
        const auto value = Engine::DateTime::TryParseExact(text, format);
        if (!value) {
            continue;
        }
        const std::string written = value->ToString(format);
        const auto back = Engine::DateTime::TryParseExact(written, format);
        FUZZ_CHECK(back.has_value(), written);
        FUZZ_CHECK(back->Kind() == value->Kind(), written);
        if (std::string_view(format) == "o") {
            // "o" keeps every tick; a local time may only move within a repeated hour of the same instant.
            FUZZ_CHECK(back->ToUniversalTime() == value->ToUniversalTime(), written);
        } else {
            FUZZ_CHECK(back->Ticks() == value->Ticks() - value->Ticks() % Engine::TimeSpan::TicksPerSecond,
                       written);
        }
    }
    return 0;
}
