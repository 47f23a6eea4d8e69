// The number readers: a text that reads as a number writes back as a text that reads as the same
// number, in the invariant culture and in one with other separators.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "framework/extensions/StringExtension.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Text that does not parse as a number is passed over without a failure. Writing and reading back
// use the same culture, so the separators agree.
void CheckDoubles(std::string_view text, const Engine::Culture& culture) {
    if (const auto value = Engine::Format::ParseDouble(text, culture)) {
        const std::string written = Engine::Format::Shortest(*value, culture);
        const auto back = Engine::Format::ParseDouble(written, culture);
        FUZZ_CHECK(back.has_value(), written);
        // NaN never equals itself, so a NaN only has to come back as some NaN. Other values must
        // match bit for bit, except that 0.0 and -0.0 pass as equal though their sign bits differ.
        FUZZ_CHECK(std::isnan(*value) ? std::isnan(*back) : std::memcmp(&*back, &*value, sizeof(double)) == 0 ||
                                                                (*back == 0 && *value == 0),
                   written);
        const std::string g17 = Engine::Format::G17(*value, culture);
        const auto back17 = Engine::Format::ParseDouble(g17, culture);
        // Seventeen significant digits are enough to tell any two doubles apart, so the comparison
        // is exact here as well.
        FUZZ_CHECK(back17.has_value() && (std::isnan(*value) || *back17 == *value), g17);
    }
    // Floats are read from the text anew, not narrowed from the double above: 0.1 as a float and
    // as a double are different values, each with its own shortest text.
    if (const auto value = Engine::Format::ParseFloat(text, culture)) {
        const std::string written = Engine::Format::Shortest(*value, culture);
        const auto back = Engine::Format::ParseFloat(written, culture);
        FUZZ_CHECK(back.has_value() && (std::isnan(*value) || *back == *value), written);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    // Built once, on the first input. The two separators trade places against the invariant
    // culture: one and a half is "1,5" here, and the point groups digits.
    static const Engine::Culture german = [] {
        Engine::Culture culture;
        culture.name = "de-DE";
        culture.numberDecimalSeparator = ",";
        culture.numberGroupSeparator = ".";
        return culture;
    }();
    for (const Engine::Culture* culture : {&Engine::Culture::Invariant(), &german}) {
        CheckDoubles(text, *culture);
        if (const auto value = Engine::Format::ParseInt(text, *culture)) {
            // The whole optional is compared, not just the number in it, so a written text that
            // fails to read back also fails the check.
            FUZZ_CHECK(Engine::Format::ParseInt(Engine::Format::ToString(*value, "G", *culture), *culture) == value,
                       text);
        }
        if (const auto value = Engine::Format::ParseInt64(text, *culture)) {
            const std::string written = Engine::Format::ToString(*value, "D", *culture);
            FUZZ_CHECK(Engine::Format::ParseInt64(written, *culture) == value, written);
        }
    }
    // The helpers with a default give a number or the default, never an error.
    Modules::General::StringExtension::ParseInt(text, -1);
    Modules::General::StringExtension::ParseFloat(text, -1.0f);
    Modules::General::StringExtension::ParseUShort(text, 7);
    return 0;
}
