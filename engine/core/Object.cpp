/*
 * Numbers objects from 1 upwards with an atomic counter, so several threads can construct objects
 * at once.
 */
#include "engine/core/Object.h"

namespace Engine {
namespace {
std::atomic<int32_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::Object(std::string name) : Object() {
    name_ = std::move(name);
}

Object::~Object() = default;

}  // namespace Engine
