// Feeds arbitrary text to the JSON model reader (with and without a byte-order mark). Reading must never
// crash; a model it reads must write text that reads back into a model writing the same text. (A
// number outside the float range becomes infinite, which JSON writes as null: such text is left out of
// the round trip.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/FuzzModel.h"
#include "host/storage/JsonDataSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Engine::TypeInfo& type = FuzzModel::Type();
    Modules::Tessel::Serialization::JsonDataSerializer serializer;
    std::shared_ptr<Engine::Object> model;
    try {
        std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
        model = serializer.Deserialize(input, type);
    } catch (const std::exception&) {
        return 0;
    }
    std::string first;
    try {
        first = serializer.Serialize(*model);
    } catch (const std::exception&) {
        // Text that is not UTF-8 cannot be written as JSON; the writer says so instead of writing it.
        return 0;
    }
    if (first.find("null") != std::string::npos) {
        return 0;
    }
    const std::string second = serializer.Serialize(*serializer.Deserialize(first, type));
    if (first != second) {
        std::abort();
    }
    return 0;
}
