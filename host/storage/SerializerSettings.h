#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace Modules::Tessel::Serialization {

// Changes the stored form of the values of some field types. A field's value reaches the converter in
// the engine's own form (FieldCodec) and leaves it in the stored form, and back on reading.
class JsonConverter {
public:
    virtual ~JsonConverter() = default;
    virtual bool CanConvert(std::type_index type) const = 0;
    virtual Engine::Json Write(std::type_index type, const Engine::Json& value) const = 0;
    virtual Engine::Json Read(std::type_index type, const Engine::Json& stored) const = 0;
};

// How objects map to JSON: each registered field by name, its value through the first converter that
// takes its type (also inside nested records). On reading, the object is made fresh by its parameterless
// constructor and every stored member replaces what the constructor put there (a stored list is the whole
// list, never added to the default one); stored members the type does not have are ignored, and members
// that are not stored keep the constructor's value.
class SerializerSettings {
public:
    std::vector<std::shared_ptr<JsonConverter>> Converters;
};

// The JSON library's serializer as the storage uses it: settings applied to registered types.
class JsonSerializer {
public:
    explicit JsonSerializer(std::shared_ptr<const SerializerSettings> settings);

    // The value's run-time type must be registered; InvalidOperationException otherwise.
    Engine::Json ToJson(const Engine::Object& value) const;
    // A JSON object into a new object of `type`; Engine::SerializationError for data of the wrong shape,
    // InvalidOperationException for a type without a registered parameterless constructor.
    std::shared_ptr<Engine::Object> FromJson(const Engine::Json& value, const Engine::TypeInfo& type) const;

private:
    const JsonConverter* ConverterFor(std::type_index type) const;
    Engine::Json WriteValue(std::type_index type, Engine::Json value) const;
    Engine::Json ReadValue(std::type_index type, const Engine::Json& stored) const;
    Engine::Json WriteFields(const Engine::TypeInfo& type, Engine::FieldTarget owner) const;
    void ReadFields(const Engine::TypeInfo& type, Engine::FieldTarget owner, const Engine::Json& stored) const;

    std::shared_ptr<const SerializerSettings> settings_;
};

}  // namespace Modules::Tessel::Serialization
