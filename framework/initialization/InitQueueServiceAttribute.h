#pragma once

#include <cstdint>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace Modules::General::InitializationQueue {

// The start-up order of a service class and the abstraction the start-up queue publishes it under.
// The queue looks it up on the class, or on its nearest base that has one.
class InitQueueServiceAttribute : public Engine::Attribute {
public:
    explicit InitQueueServiceAttribute(int32_t order) : order(order) {}

    // Dependencies given as none are dropped; nothing reads them.
    InitQueueServiceAttribute(int32_t order, std::optional<std::type_index> bindTo,
                              std::vector<std::optional<std::type_index>> dependencies = {})
        : bindTo(bindTo), order(order) {
        for (const auto& dependency : dependencies) {
            if (dependency) {
                this->dependencies.push_back(*dependency);
            }
        }
    }

    [[nodiscard]] std::optional<std::type_index> BindTo() const { return bindTo; }
    [[nodiscard]] const std::vector<std::type_index>& Dependencies() const { return dependencies; }
    [[nodiscard]] int32_t Order() const { return order; }

private:
    std::optional<std::type_index> bindTo;
    std::vector<std::type_index> dependencies;
    int32_t order;
};

}  // namespace Modules::General::InitializationQueue
