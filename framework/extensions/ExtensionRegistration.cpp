/*
 * Describes the serialization types and the two function behaviours to the engine's type registry,
 * so that code can reach their members by name. The engine's own types are registered first, then
 * an enumeration with its values, three types with their fields, and two behaviours with a base
 * and a constructor. Lookups that depend on these entries, such as BaseExtension::GetEnumValues
 * for SerializedType, need this function to have run.
 */
#include "framework/extensions/ExtensionRegistration.h"

#include "engine/EngineRegistration.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "framework/math/CubicFunction.h"
#include "framework/math/QuadraticFunction.h"
#include "framework/serialization/JSONSerializedValue.h"
#include "framework/serialization/SerializedField.h"
#include "framework/serialization/SerializedValue.h"

namespace Modules {

void RegisterExtensionTypes() {
    using Engine::TypeRegistry;
    using namespace Modules::General;
    const char* ns = "Modules.General";
    const char* assembly = "Modules.General";

    // Runs ahead of the entries below, two of which name Engine::Behaviour as their base.
    Engine::RegisterTypes();

    // GetEnumValues reads the registered list, not the C++ enumeration, so an enumerator added to
    // SerializedType must be added here too to show up there.
    TypeRegistry::Register<SerializedType>(ns, "SerializedType", assembly)
        .Value("Boolean", SerializedType::Boolean)
        .Value("Integer", SerializedType::Integer)
        .Value("Float", SerializedType::Float)
        .Value("String", SerializedType::String)
        .Value("ObjectReference", SerializedType::ObjectReference)
        .Value("Vector2", SerializedType::Vector2)
        .Value("Vector3", SerializedType::Vector3)
        .Value("Vector4", SerializedType::Vector4)
        .Value("Rect", SerializedType::Rect)
        .Value("AnimationCurve", SerializedType::AnimationCurve)
        .Value("Bounds", SerializedType::Bounds)
        .Value("Gradient", SerializedType::Gradient)
        .Value("Quaternion", SerializedType::Quaternion)
        .Value("Generic", SerializedType::Generic);
    // Each string is tied to a member only by the pointer beside it. Renaming a C++ member
    // therefore leaves the registered name as it was, and a new member stays unknown to the
    // registry until it gets its own line.
    TypeRegistry::Register<SerializedValue>(ns, "SerializedValue", assembly)
        .Field("boolValue", &SerializedValue::boolValue)
        .Field("intValue", &SerializedValue::intValue)
        .Field("floatValue", &SerializedValue::floatValue)
        .Field("stringValue", &SerializedValue::stringValue)
        .Field("objectValue", &SerializedValue::objectValue)
        .Field("vector2Value", &SerializedValue::vector2Value)
        .Field("vector3Value", &SerializedValue::vector3Value)
        .Field("parameterType", &SerializedValue::parameterType)
        .Field("parameterName", &SerializedValue::parameterName);
    TypeRegistry::Register<SerializedField>(ns, "SerializedField", assembly)
        .Field("field", &SerializedField::field)
        .Field("jsonValue", &SerializedField::jsonValue);
    TypeRegistry::Register<JSONSerializedValue>(ns, "JSONSerializedValue", assembly)
        .Field("json", &JSONSerializedValue::json)
        .Field("type", &JSONSerializedValue::type);

    // The empty argument list registers the constructor without arguments, so both behaviours must
    // stay constructible that way.
    TypeRegistry::Register<CubicFunction>(ns, "CubicFunction", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    TypeRegistry::Register<QuadraticFunction>(ns, "QuadraticFunction", assembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
}

}  // namespace Modules
