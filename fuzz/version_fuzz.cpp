// The version reader: a text either reads as a version whose text reads back as the same version, or is
// refused with one of the documented errors.
#include <cstdint>
#include <string>

#include "engine/core/Exceptions.h"
#include "framework/extensions/Version.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    try {
        const auto version = Modules::General::Version::Parse(text);
        const std::string written = version.ToString();
        FUZZ_CHECK(Modules::General::Version::Parse(written) == version, written);
    } catch (const Engine::ArgumentException&) {
    } catch (const Engine::FormatException&) {
    }
    return 0;
}
