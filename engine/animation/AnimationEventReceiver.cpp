/*
 * Keeps an object's animation event handlers in one list in the order added, and looks them up by
 * function name when an event arrives.
 */
#include "engine/animation/AnimationEventReceiver.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Engine {

Ref<AnimationEventReceiver> AnimationEventReceiver::Of(GameObject& object) {
    if (auto receiver = object.GetComponent<AnimationEventReceiver>()) {
        return receiver;
    }
    return object.AddComponent<AnimationEventReceiver>();
}

void AnimationEventReceiver::AddHandler(std::string functionName, Handler handler) {
    // Empty handlers are dropped here, so Receive can call what it finds without a check.
    if (handler) {
        handlers_.emplace_back(std::move(functionName), std::move(handler));
    }
}

bool AnimationEventReceiver::RemoveHandler(std::string_view functionName, const Handler& handler) {
    const auto found = std::find_if(handlers_.rbegin(), handlers_.rend(), [&](const auto& entry) {
        return entry.first == functionName && entry.second == handler;
    });
    if (found == handlers_.rend()) {
        return false;
    }
    // A reverse iterator's base() is one element further on, so it is stepped once before the
    // conversion to erase the entry found.
    handlers_.erase(std::next(found).base());
    return true;
}

bool AnimationEventReceiver::Receive(const AnimationEvent& event) {
    // Copied first, because a handler may add or remove handlers while it runs.
    std::vector<Handler> matching;
    for (const auto& [name, handler] : handlers_) {
        if (name == event.functionName) {
            matching.push_back(handler);
        }
    }
    for (const Handler& handler : matching) {
        handler(event);
    }
    return !matching.empty();
}

}  // namespace Engine
