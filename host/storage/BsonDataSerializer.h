#pragma once

#include "host/storage/JsonDataSerializerBase.h"

namespace Modules::Tessel::Serialization {

// Objects as one BSON document each; the text form is the Base64 of those bytes (standard alphabet,
// padded, no line breaks). The default serializer of file sources.
class BsonDataSerializer : public JsonDataSerializerBase,
                           public virtual IStreamSerializer,
                           public virtual IStringSerializer {
public:
    BsonDataSerializer() = default;
    explicit BsonDataSerializer(std::shared_ptr<const SerializerSettings> settings)
        : JsonDataSerializerBase(std::move(settings)) {}

    void Serialize(std::ostream& stream, const Engine::Object& value) override;
    std::shared_ptr<Engine::Object> Deserialize(std::istream& stream, const Engine::TypeInfo& type) override;
    std::string Serialize(const Engine::Object& value) override;
    std::shared_ptr<Engine::Object> Deserialize(const std::string& value, const Engine::TypeInfo& type) override;
};

}  // namespace Modules::Tessel::Serialization
