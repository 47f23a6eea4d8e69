// The GUID reader: a text that reads as a GUID writes back as the canonical text, which reads as the same
// GUID; Parse agrees with TryParse.
#include <cstdint>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Guid.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    const auto guid = Engine::Guid::TryParse(text);
    try {
        const Engine::Guid parsed = Engine::Guid::Parse(text);
        FUZZ_CHECK(guid && *guid == parsed, text);
    } catch (const Engine::FormatException&) {
        FUZZ_CHECK(!guid, text);
    }
    if (guid) {
        const std::string written = guid->ToString();
        FUZZ_CHECK(Engine::Guid::TryParse(written) == guid, written);
    }
    return 0;
}
