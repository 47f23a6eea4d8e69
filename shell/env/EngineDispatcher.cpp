#include "shell/env/EngineDispatcher.h"

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace {

std::mutex queueMutex;
std::deque<Engine::Action<>> queue;

std::optional<Engine::Action<>> TakeNext() {
    std::lock_guard lock(queueMutex);
    if (queue.empty()) {
        return std::nullopt;
    }
    Engine::Action<> action = std::move(queue.front());
    queue.pop_front();
    return action;
}

}  // namespace

void EngineDispatcher::Enqueue(Engine::Action<> action) {
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(action));
}

void EngineDispatcher::Update() {
    // One at a time, so that an action may enqueue more (they run in this pass too).
    while (std::optional<Engine::Action<>> action = TakeNext()) {
        if (*action) {
            (*action)();
        }
    }
}
