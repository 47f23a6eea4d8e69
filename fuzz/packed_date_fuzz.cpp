// The packed 64-bit date-time (how the preferences keep dates): any eight bytes either read as a date-time
// whose packed form reads back as the same instant and kind, or are refused with an argument error.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/DateTime.h"
#include "engine/core/Exceptions.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "America/New_York", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof(int64_t)) {
        return 0;
    }
    int64_t packed = 0;
    std::memcpy(&packed, data, sizeof packed);
    try {
        const Engine::DateTime value = Engine::DateTime::FromBinary(packed);
        const Engine::DateTime back = Engine::DateTime::FromBinary(value.ToBinary());
        FUZZ_CHECK(back.Kind() == value.Kind(), "kind");
        FUZZ_CHECK(back.ToUniversalTime() == value.ToUniversalTime(), "instant");
        (void)value.ToString("o");
        (void)value.ToString();
    } catch (const Engine::ArgumentException&) {
    }
    return 0;
}
