#pragma once

#include <cstdint>

#include "engine/core/TypeInfo.h"

namespace Modules::Tessel::Ioc {

// Exclusive reserves an abstraction for one service: nothing else may be bound to it afterwards.
enum class ServiceBindingOptions : int32_t { None = 0, Exclusive = 1, Default = None };

// One abstraction under which a service is found.
struct ServiceBinding {
    const Engine::TypeInfo* Type = nullptr;
    ServiceBindingOptions Options = ServiceBindingOptions::None;

    bool operator==(const ServiceBinding&) const = default;
};

}  // namespace Modules::Tessel::Ioc
