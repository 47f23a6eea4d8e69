/*
 * Turns objects into BSON and back, going through the JSON tree of the base class's default
 * serializer in both directions. The stream pair moves raw bytes, and the string pair wraps the
 * same bytes in Base64.
 */
#include "host/storage/BsonDataSerializer.h"

#include <iterator>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Hash.h"

namespace Modules::Tessel::Serialization {

namespace {

// Reads to the end of the stream, taking what is left from the current position.
std::vector<uint8_t> ReadAll(std::istream& stream) {
    std::vector<uint8_t> bytes;
    char buffer[4096];
    // A short last block makes read fail, so gcount decides whether it still counts: 5000 bytes
    // come as 4096, then 904 with a failed read, then 0, which ends the loop.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + stream.gcount());
    }
    return bytes;
}

}  // namespace

void BsonDataSerializer::Serialize(std::ostream& stream, const Engine::Object& value) {
    // The whole document is built before the first write, so a failed conversion leaves the stream
    // untouched.
    const std::vector<uint8_t> bytes = Engine::Json::to_bson(CreateDefaultSerializer()->ToJson(value));
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    stream.flush();
}

std::shared_ptr<Engine::Object> BsonDataSerializer::Deserialize(std::istream& stream, const Engine::TypeInfo& type) {
    return CreateDefaultSerializer()->FromJson(Engine::Json::from_bson(ReadAll(stream)), type);
}

std::string BsonDataSerializer::Serialize(const Engine::Object& value) {
    return Engine::Base64::Encode(Engine::Json::to_bson(CreateDefaultSerializer()->ToJson(value)));
}

std::shared_ptr<Engine::Object> BsonDataSerializer::Deserialize(const std::string& value,
                                                               const Engine::TypeInfo& type) {
    const auto bytes = Engine::Base64::Decode(value);
    // Bad text is refused here, before any BSON parsing.
    if (!bytes) {
        throw Engine::FormatException(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
            "characters, or an illegal character among the padding characters.");
    }
    return CreateDefaultSerializer()->FromJson(Engine::Json::from_bson(*bytes), type);
}

}  // namespace Modules::Tessel::Serialization
