/*
 * Forwards a component's tag, name and transform requests to the object it is attached to. They
 * all go through Owner, so on a detached component they throw MissingReferenceException instead of
 * following a null pointer.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace Engine {

GameObject& Component::Owner() const {
    if (owner_ == nullptr) {
        throw MissingReferenceException("The component '" + name() +
                                        "' is not attached to a game object (it was destroyed or removed).");
    }
    return *owner_;
}

GameObject& Component::gameObject() const {
    return Owner();
}

Transform& Component::transform() const {
    return Owner().transform();
}

const std::string& Component::tag() const {
    return Owner().tag();
}

void Component::SetTag(std::string value) {
    Owner().SetTag(std::move(value));
}

bool Component::CompareTag(std::string_view value) const {
    return Owner().CompareTag(value);
}

void Component::SetName(std::string value) {
    // GameObject::SetName copies the new name back into this component.
    Owner().SetName(std::move(value));
}

}  // namespace Engine
