/*
 * Converts between a live object and two strings, its type name and the JSON text of its fields.
 * Saving refreshes the text from the object; loading creates an instance by type name and fills it
 * from the text. The field codec at the end runs these steps around the registry's plain field
 * reading and writing.
 */
#include "framework/serialization/JSONSerializedValue.h"

#include "engine/core/TypeInfo.h"

namespace Modules::General {

namespace {

// typeid on a reference to a polymorphic object gives its dynamic type, so the fields of the
// derived class are written, not just those of Engine::Object.
std::string ToJson(const Engine::Object& value) {
    const Engine::TypeInfo& type = Engine::TypeRegistry::RequireId(typeid(value));
    return Engine::Detail::WriteFields(type, &value).dump();
}

}  // namespace

void JSONSerializedValue::SetValue(std::shared_ptr<Engine::Object> value) {
    if (!value) {
        _value.reset();
        type.clear();
        json.clear();
        return;
    }
    type = Engine::TypeRegistry::RequireId(typeid(*value)).FullName();
    json = ToJson(*value);
    // Moved last, because the two lines above still read the object through value.
    _value = std::move(value);
}

void JSONSerializedValue::OnBeforeSerialize() {
    // The object may have changed since SetValue, which would leave the text stale. Without an
    // object the stored text is kept.
    if (_value) {
        json = ToJson(*_value);
    }
}

void JSONSerializedValue::OnAfterDeserialize() {
    if (json.empty()) {
        return;
    }
    if (type.empty()) {
        _value = std::make_shared<Engine::Object>();
        return;
    }
    const Engine::TypeInfo* info = Engine::TypeRegistry::FindByFullName(type);
    std::shared_ptr<Engine::Object> instance = info != nullptr ? info->CreateInstance() : nullptr;
    if (!instance) {
        throw Engine::SerializationError(
            "type", "'" + type + "' is not a registered type with a parameterless constructor");
    }
    // With exceptions turned off, parse reports bad text as a discarded value, which is turned
    // into a SerializationError below.
    nlohmann::json fields = nlohmann::json::parse(json, nullptr, false);
    if (fields.is_discarded()) {
        throw Engine::SerializationError("json", "not valid JSON");
    }
    try {
        Engine::Detail::ReadFields(*info, instance.get(), fields);
    } catch (const Engine::SerializationError& error) {
        throw error.Within("json");
    }
    // Assigned only once every field has been read, so a failed load leaves the previous value in
    // place.
    _value = std::move(instance);
}

}  // namespace Modules::General

void Engine::FieldCodec<Modules::General::JSONSerializedValue>::Read(
    const nlohmann::json& value, Modules::General::JSONSerializedValue& out) {
    Detail::ReadFields(TypeRegistry::Require<Modules::General::JSONSerializedValue>(), &out, value);
    out.OnAfterDeserialize();
}

nlohmann::json Engine::FieldCodec<Modules::General::JSONSerializedValue>::Write(
    const Modules::General::JSONSerializedValue& value) {
    // The hook rewrites json and the argument is const, so it runs on a copy; the copy shares the
    // same live object.
    Modules::General::JSONSerializedValue saved = value;
    saved.OnBeforeSerialize();
    return Detail::WriteFields(TypeRegistry::Require<Modules::General::JSONSerializedValue>(), &saved);
}
