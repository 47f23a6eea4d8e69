#pragma once

#include "host/storage/JsonDataSerializerBase.h"

namespace Modules::Tessel::Serialization {

// Objects as compact JSON text; the stream form is that text in UTF-8, written without a byte-order mark
// and read with or without one. The default serializer of key/value sources.
class JsonDataSerializer : public JsonDataSerializerBase,
                           public virtual IStreamSerializer,
                           public virtual IStringSerializer {
public:
    JsonDataSerializer() = default;
    explicit JsonDataSerializer(std::shared_ptr<const SerializerSettings> settings)
        : JsonDataSerializerBase(std::move(settings)) {}

    void Serialize(std::ostream& stream, const Engine::Object& value) override;
    std::shared_ptr<Engine::Object> Deserialize(std::istream& stream, const Engine::TypeInfo& type) override;
    std::string Serialize(const Engine::Object& value) override;
    std::shared_ptr<Engine::Object> Deserialize(const std::string& value, const Engine::TypeInfo& type) override;
};

}  // namespace Modules::Tessel::Serialization
