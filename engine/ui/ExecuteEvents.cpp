/*
 * The parts of event delivery that do not depend on the handler interface, shared by the templates
 * in the header.
 */
#include "engine/ui/ExecuteEvents.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {

bool ExecuteEvents::Counts(const Object* component) {
    if (component == nullptr) {
        return false;
    }
    // Handler interfaces derive from Object, not Component, so the kind is found by a cast. A
    // component that is no Behaviour has no enabled flag to ask, and its object's active state
    // decides.
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(component)) {
        return behaviour->isActiveAndEnabled();
    }
    const auto* plain = dynamic_cast<const Component*>(component);
    return plain != nullptr && plain->gameObject().activeInHierarchy();
}

GameObject* ExecuteEvents::Parent(const GameObject& object) {
    Transform* parent = object.transform().parent();
    // Null at the root ends the climb in GetEventHandler.
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

void ExecuteEvents::LogFailure(const GameObject& target, std::string_view what) {
    Log::Error("EventSystem: a handler on '" + target.name() + "' failed: " + std::string(what));
}

}  // namespace Engine
