#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/serialization/SerializedType.h"

namespace Modules::General {

// A named value of one of a few simple kinds, kept in the field of its kind so that editor data can store
// it. Kinds are found from C++ types through typeDict: bool, int32_t, float, std::string, Engine::Object
// (for object references), Engine::Vector2 and Engine::Vector3; enumerations count as int32_t.
class SerializedValue {
public:
    // What Value() reads: nothing (std::monostate) for the kinds without a field.
    using ValueType = std::variant<std::monostate, bool, int32_t, float, std::string,
                                   Engine::Ref<Engine::Object>, Engine::Vector2, Engine::Vector3>;

    // The kind of each supported type, looked up with the exact type.
    static const std::unordered_map<std::type_index, SerializedType> typeDict;

    SerializedValue() = default;

    // The kind of the value's type, the name, then the value stored in the field of that kind. A type
    // that typeDict does not hold throws KeyNotFoundException.
    template <class T>
    requires(!std::convertible_to<const T&, std::type_index>)
        SerializedValue(const T& value, std::string name)
        : parameterType(KindOf(TypeKey<T>())), parameterName(std::move(name)) {
        SetValue(value);
    }

    // The kind of pType and the name, with no value.
    SerializedValue(std::type_index pType, std::string name);

    void SetParameterType(std::type_index pType);

    // The field that matches parameterType.
    ValueType Value() const;

    // Stores the value into the field that matches parameterType (an enumeration as its integer); kinds
    // without a field ignore it. A value of another type than the kind throws InvalidCastException.
    template <class T>
    void SetValue(const T& value) {
        switch (parameterType) {
            case SerializedType::Boolean:
                boolValue = As<bool>(value);
                break;
            case SerializedType::Integer:
                intValue = As<int32_t>(value);
                break;
            case SerializedType::Float:
                floatValue = As<float>(value);
                break;
            case SerializedType::String:
                stringValue = As<std::string>(value);
                break;
            case SerializedType::ObjectReference:
                objectValue = As<Engine::Ref<Engine::Object>>(value);
                break;
            case SerializedType::Vector2:
                vector2Value = As<Engine::Vector2>(value);
                break;
            case SerializedType::Vector3:
                vector3Value = As<Engine::Vector3>(value);
                break;
            default:
                break;
        }
    }

    bool boolValue = false;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Engine::Ref<Engine::Object> objectValue;
    Engine::Vector2 vector2Value;
    Engine::Vector3 vector3Value;
    SerializedType parameterType{};
    std::string parameterName;

private:
    template <class T>
    struct IsObjectReference : std::false_type {};
    template <class U>
    struct IsObjectReference<Engine::Ref<U>> : std::true_type {};
    template <class U>
    struct IsObjectReference<std::shared_ptr<U>> : std::is_base_of<Engine::Object, U> {};

    // The typeDict key that stands for a C++ value type.
    template <class T>
    static std::type_index TypeKey() {
        if constexpr (std::is_enum_v<T>) {
            return typeid(int32_t);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return typeid(std::string);
        } else if constexpr (IsObjectReference<T>::value || std::is_same_v<T, std::nullptr_t>) {
            return typeid(Engine::Object);
        } else {
            return typeid(T);
        }
    }

    static SerializedType KindOf(std::type_index type);
    [[noreturn]] static void WrongType(std::type_index kind, std::type_index given);

    template <class Target, class T>
    static Target As(const T& value) {
        if constexpr (std::is_same_v<Target, T>) {
            return value;
        } else if constexpr (std::is_same_v<Target, int32_t> && std::is_enum_v<T>) {
            return static_cast<int32_t>(value);
        } else if constexpr (std::is_same_v<Target, std::string> &&
                             std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<Target, Engine::Ref<Engine::Object>> &&
                             (IsObjectReference<T>::value || std::is_same_v<T, std::nullptr_t>)) {
            return Engine::Ref<Engine::Object>(value);
        } else {
            WrongType(typeid(Target), typeid(T));
        }
    }
};

}  // namespace Modules::General
