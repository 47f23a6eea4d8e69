#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/TypeInfo.h"

namespace Modules::Tessel::Ioc {

// The implementation types whose constructors are being chosen, to catch a service that needs
// itself through its dependencies.
class CallSiteChain {
public:
    // InvalidOperationException listing the path when `type` is already on it.
    void Add(const Engine::TypeInfo& type);
    void Remove(const Engine::TypeInfo& type);

private:
    int32_t order = 0;
    std::unordered_map<const Engine::TypeInfo*, int32_t> services;
};

}  // namespace Modules::Tessel::Ioc
