/*
 * Converts service types and event parameters to and from JSON. A null type becomes JSON null and
 * any other its assembly-qualified name, which reads back only while that type is registered.
 */
#include "ads_analytics/analytics/CachedAnalytics.h"

namespace Engine {

void FieldCodec<const TypeInfo*>::Read(const Json& value, const TypeInfo*& out) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    if (!value.is_string()) {
        Detail::WrongKind("a type name", value);
    }
    const std::string name = value.get<std::string>();
    out = TypeRegistry::FindByAssemblyQualifiedName(name);
    // A name from an earlier run may be unknown now. Throwing keeps it apart from null, which
    // would turn an event for one service into one for all.
    if (out == nullptr) {
        throw SerializationError("", "no registered type is named " + name);
    }
}

Json FieldCodec<const TypeInfo*>::Write(const TypeInfo* value) {
    return value != nullptr ? Json(value->AssemblyQualifiedName()) : Json(nullptr);
}

void FieldCodec<Modules::General::Abstraction::AnalyticsParameters>::Read(
    const Json& value, Modules::General::Abstraction::AnalyticsParameters& out) {
    if (!value.is_object()) {
        Detail::WrongKind("an object of texts", value);
    }
    // Filled apart and moved at the end, so a bad item leaves out unchanged: {"level":"3"} is
    // read, while {"level":3} throws with the key level.
    Modules::General::Abstraction::AnalyticsParameters parameters;
    for (const auto& [key, item] : value.items()) {
        if (!item.is_string()) {
            throw SerializationError(key, "expected a text, found " + Detail::JsonKind(item));
        }
        parameters[key] = item.get<std::string>();
    }
    out = std::move(parameters);
}

Json FieldCodec<Modules::General::Abstraction::AnalyticsParameters>::Write(
    const Modules::General::Abstraction::AnalyticsParameters& value) {
    Json object = Json::object();
    for (const auto& [key, item] : value) {
        object[key] = item;
    }
    return object;
}

}  // namespace Engine
