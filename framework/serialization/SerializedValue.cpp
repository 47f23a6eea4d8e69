/*
 * Maps C++ types to kinds and reads a value back by its kind. KindOf looks the kind up in
 * typeDict, and both Value and the header's SetValue switch on it, so a kind given a field needs a
 * case in each and an alternative in ValueType.
 */
#include "framework/serialization/SerializedValue.h"

#include "engine/core/TypeNameHelper.h"

namespace Modules::General {

const std::unordered_map<std::type_index, SerializedType> SerializedValue::typeDict = {
    {typeid(bool), SerializedType::Boolean},
    {typeid(int32_t), SerializedType::Integer},
    {typeid(float), SerializedType::Float},
    {typeid(std::string), SerializedType::String},
    {typeid(Engine::Object), SerializedType::ObjectReference},
    {typeid(Engine::Vector2), SerializedType::Vector2},
    {typeid(Engine::Vector3), SerializedType::Vector3},
};

// pType is looked up exactly as given: an enumeration's typeid throws here, while the template
// constructor turns it into int32_t first.
SerializedValue::SerializedValue(std::type_index pType, std::string name)
    : parameterType(KindOf(pType)), parameterName(std::move(name)) {}

void SerializedValue::SetParameterType(std::type_index pType) {
    parameterType = KindOf(pType);
}

SerializedValue::ValueType SerializedValue::Value() const {
    switch (parameterType) {
        case SerializedType::Boolean:
            return boolValue;
        case SerializedType::Integer:
            return intValue;
        case SerializedType::Float:
            return floatValue;
        case SerializedType::String:
            return stringValue;
        case SerializedType::ObjectReference:
            return objectValue;
        case SerializedType::Vector2:
            return vector2Value;
        case SerializedType::Vector3:
            return vector3Value;
        // A default-constructed value also lands here: its kind is 0, which matches no enumerator.
        default:
            return std::monostate{};
    }
}

SerializedType SerializedValue::KindOf(std::type_index type) {
    const auto found = typeDict.find(type);
    if (found == typeDict.end()) {
        throw Engine::KeyNotFoundException("A SerializedValue cannot hold a value of type " +
                                           Engine::TypeNameHelper::GetTypeDisplayName(type) + ".");
    }
    return found->second;
}

void SerializedValue::WrongType(std::type_index kind, std::type_index given) {
    throw Engine::InvalidCastException("Unable to cast a value of type " +
                                       Engine::TypeNameHelper::GetTypeDisplayName(given) + " to type " +
                                       Engine::TypeNameHelper::GetTypeDisplayName(kind) + ".");
}

}  // namespace Modules::General
