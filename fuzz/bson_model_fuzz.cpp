// Feeds arbitrary bytes to the BSON model reader. Reading must never crash; whatever it reads must write
// back to bytes that read again into a model writing the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/FuzzModel.h"
#include "host/storage/BsonDataSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Engine::TypeInfo& type = FuzzModel::Type();
    Modules::Tessel::Serialization::BsonDataSerializer serializer;
    std::shared_ptr<Engine::Object> model;
    try {
        std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
        model = serializer.Deserialize(input, type);
    } catch (const std::exception&) {
        return 0;
    }
    std::ostringstream first;
    serializer.Serialize(first, *model);
    std::istringstream again(first.str());
    std::ostringstream second;
    serializer.Serialize(second, *serializer.Deserialize(again, type));
    if (first.str() != second.str()) {
        std::abort();
    }
    return 0;
}
