/*
 * Maps objects of registered types to JSON and back through their field metadata. ToJson and
 * FromJson settle the type and the instance, then WriteFields and ReadFields walk the members,
 * passing each value through WriteValue or ReadValue. Those two ask for a converter first and
 * otherwise recurse into record values. The field's own codec sits on the object side: it runs
 * before WriteValue when writing and after ReadValue when reading.
 */
#include "host/storage/SerializerSettings.h"

#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/FieldCodec.h"

namespace Modules::Tessel::Serialization {

using Engine::Json;

namespace {

// A plain record with fields of its own, whose members a converter may need to reach.
const Engine::TypeInfo* RecordType(std::type_index type) {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(type);
    // An unregistered type, an object type, an enum and a record without fields all give null;
    // their values then pass through unchanged unless a converter takes them.
    return info != nullptr && !info->IsObjectType() && !info->IsEnum() && !info->AllFields().empty() ? info
                                                                                                      : nullptr;
}

}  // namespace

JsonSerializer::JsonSerializer(std::shared_ptr<const SerializerSettings> settings)
    : settings_(settings ? std::move(settings) : std::make_shared<const SerializerSettings>()) {}

// List order decides: if two converters accept a type, the earlier one is used. Null entries are
// skipped, and settings_ keeps ownership of the result.
const JsonConverter* JsonSerializer::ConverterFor(std::type_index type) const {
    for (const auto& converter : settings_->Converters) {
        if (converter && converter->CanConvert(type)) {
            return converter.get();
        }
    }
    return nullptr;
}

// A converter gets the whole value, and nothing inside it is visited afterwards. For
// {"a":1,"b":{"c":2}}, where b is a record and only the type of c has a converter, the 1 stays as
// it is and the converter receives just the 2.
Json JsonSerializer::WriteValue(std::type_index type, Json value) const {
    if (const JsonConverter* converter = ConverterFor(type)) {
        return converter->Write(type, value);
    }
    if (const Engine::TypeInfo* record = RecordType(type); record != nullptr && value.is_object()) {
        for (const Engine::FieldInfo* field : record->AllFields()) {
            if (value.contains(field->name)) {
                value[field->name] = WriteValue(field->fieldId, std::move(value[field->name]));
            }
        }
    }
    return value;
}

Json JsonSerializer::ReadValue(std::type_index type, const Json& stored) const {
    if (const JsonConverter* converter = ConverterFor(type)) {
        return converter->Read(type, stored);
    }
    if (const Engine::TypeInfo* record = RecordType(type); record != nullptr && stored.is_object()) {
        // Built anew because stored is const. Members that the record doesn't have are dropped on
        // the way: {"a":1,"x":2} becomes {"a":1} when x is no field.
        Json value = Json::object();
        for (const auto& [key, item] : stored.items()) {
            if (const Engine::FieldInfo* field = record->FindField(key)) {
                value[key] = ReadValue(field->fieldId, item);
            }
        }
        return value;
    }
    // A record stored as, say, a number also ends here; its shape isn't judged until field->read
    // receives it.
    return stored;
}

Json JsonSerializer::WriteFields(const Engine::TypeInfo& type, Engine::FieldTarget owner) const {
    Json out = Json::object();
    for (const Engine::FieldInfo* field : type.AllFields()) {
        out[field->name] = WriteValue(field->fieldId, field->write(owner));
    }
    return out;
}

void JsonSerializer::ReadFields(const Engine::TypeInfo& type, Engine::FieldTarget owner, const Json& stored) const {
    if (!stored.is_object()) {
        Engine::Detail::WrongKind("an object", stored);
    }
    // The loop follows the stored members and not the type's fields, so a field without a stored
    // member is never touched.
    for (const auto& [key, item] : stored.items()) {
        const Engine::FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            continue;
        }
        try {
            field->read(owner, ReadValue(field->fieldId, item));
        } catch (const Engine::SerializationError& error) {
            // Only a SerializationError is given the member's key; other exceptions from a
            // converter or codec pass through as they are.
            throw error.Within(key);
        }
    }
}

Json JsonSerializer::ToJson(const Engine::Object& value) const {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Of(&value);
    if (type == nullptr) {
        throw Engine::InvalidOperationException("Only objects of registered types can be serialized.");
    }
    return WriteFields(*type, &value);
}

std::shared_ptr<Engine::Object> JsonSerializer::FromJson(const Json& value, const Engine::TypeInfo& type) const {
    std::shared_ptr<Engine::Object> object = type.CreateInstance();
    if (object == nullptr) {
        throw Engine::InvalidOperationException("Unable to find a constructor to use for type " + type.FullName() +
                                                ".");
    }
    // If this throws, the partly filled object is released and the caller never sees it.
    ReadFields(type, object.get(), value);
    return object;
}

}  // namespace Modules::Tessel::Serialization
