#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class Behaviour;
class GameObject;
class Transform;
class TypeInfo;

namespace Detail {
class SceneInternals;
}

// Base of everything attached to a GameObject. A component is made by GameObject::AddComponent (or by
// the registry's parameterless constructor for data files) and lives as long as its object, unless it is
// destroyed on its own. Its name is its object's name.
class Component : public virtual Object {
public:
    // The object this component is attached to; throws MissingReferenceException once it was removed.
    GameObject& gameObject() const;
    Transform& transform() const;

    const std::string& tag() const;
    void SetTag(std::string value);
    bool CompareTag(std::string_view value) const;

    // Renames the object (and so every component on it).
    void SetName(std::string value);

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    bool TryGetComponent(Ref<T>& component) const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const;

    // Called by the readers of scene and template files once they have filled this component's
    // serialized fields directly, so that state derived from them is brought up to date.
    virtual void OnAfterDeserialize() {}

protected:
    Component() = default;

private:
    friend class Behaviour;
    friend class GameObject;
    friend class RectTransform;
    friend class Transform;
    friend class Detail::SceneInternals;

    GameObject& Owner() const;

    // The object this is attached to; cleared when the component is removed or its object is freed.
    GameObject* owner_ = nullptr;
    bool isBehaviour_ = false;
    bool destroying_ = false;
};

}  // namespace Engine

// The templates above need GameObject; it is defined there, together with them.
#include "engine/scene/GameObject.h"
