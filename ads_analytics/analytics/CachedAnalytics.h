#pragma once

#include <optional>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeInfo.h"
#include "framework/contracts/IAnalyticsProcessor.h"

namespace Modules::Analytics {

// An event sent before the processor was up; `type` is none for an event meant for every service.
struct CachedEvent {
    const Engine::TypeInfo* type = nullptr;
    std::string eventName;
    std::optional<General::Abstraction::AnalyticsParameters> parameters;
};

// A user property set before the processor was up; `type` as for CachedEvent.
struct CachedUserProperty {
    const Engine::TypeInfo* type = nullptr;
    std::string name;
    std::string value;
};

}  // namespace Modules::Analytics

namespace Engine {

// A service type is stored by its assembly-qualified name, so that a cache written by one run is read by
// the next; null stands for no type.
template <>
struct FieldCodec<const TypeInfo*> {
    static void Read(const Json& value, const TypeInfo*& out);
    static Json Write(const TypeInfo* value);
};

// Event parameters are a JSON object of texts, in their order.
template <>
struct FieldCodec<Modules::General::Abstraction::AnalyticsParameters> {
    static void Read(const Json& value, Modules::General::Abstraction::AnalyticsParameters& out);
    static Json Write(const Modules::General::Abstraction::AnalyticsParameters& value);
};

}  // namespace Engine
