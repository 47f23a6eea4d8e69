#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace Engine {

class Transform;
class TypeInfo;

// An object of a scene: a name, a tag, a layer, an active flag and a list of components, the first of
// which is always its Transform. Objects are owned by their scene (top-level ones) or by their parent;
// everyone else holds a Ref<GameObject>, which tests false once the object is destroyed.
//
// Loading from files: GameObject::CreateForLoad makes a dormant object. While dormant, an object and
// everything added to it run no hooks: the reader adds components (AddComponent(const TypeInfo&)), fills
// their fields, calls Component::OnAfterDeserialize, sets names, tags, layers, active flags and parents,
// then hands the top objects of the batch to SceneRuntime::AwakeLoaded, which wakes the whole tree at once
// in the engine's order (see SceneRuntime).
class GameObject final : public Object {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr int32_t kLayerCount = 32;

    GameObject(Key, std::string name);
    ~GameObject() override;

    // A new active top-level object in the active scene; its hooks run as components are added.
    static Ref<GameObject> Create(std::string name = "New Game Object");
    // A new dormant top-level object in `scene` (the active scene when none is given).
    static Ref<GameObject> CreateForLoad(std::string name, Scene scene = {});

    // The first active object with this name in the loaded scenes. A name with '/' is a path of names
    // from an ancestor down ("Canvas/Panel/Button"); a leading '/' anchors it at a top-level object.
    static Ref<GameObject> Find(std::string_view name);
    // The first active object with this tag, or none.
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    // Renames the object and its components.
    void SetName(std::string value);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag_ == value; }

    int32_t layer() const { return layer_; }
    // 0 to 31; anything else is refused with an error.
    void SetLayer(int32_t value);

    bool activeSelf() const { return activeSelf_; }
    // Active itself and under active parents: only such objects run hooks and tick.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable or OnDisable (and Awake on first activation) on the behaviours of this object and of
    // its descendants whose activeInHierarchy changes, parents before children.
    void SetActive(bool value);

    // The scene holding this object (through its top-level ancestor).
    Scene scene() const;
    Transform& transform() const { return *transform_; }

    // Adds a new T. On an object that is active in the hierarchy a behaviour runs Awake and, when enabled,
    // OnEnable before this returns; Start runs at the beginning of the next frame. Adding a RectTransform
    // replaces the plain Transform (keeping its local pose); adding a second Transform is refused.
    template <class T>
    Ref<T> AddComponent();
    // The same for a registered component type with a public parameterless constructor; none (with an
    // error) for a type that is not one.
    Ref<Component> AddComponent(const TypeInfo& type);

    // The first component that is a T, in the object's component order.
    template <class T>
    Ref<T> GetComponent() const;
    // The first component of a type assignable to `type` (the type or a subclass or implementer).
    Ref<Component> GetComponent(const TypeInfo& type) const;
    // The first component whose run-time type is exactly `type`.
    Ref<Component> GetComponentOfExactType(const TypeInfo& type) const;
    template <class T>
    bool TryGetComponent(Ref<T>& component) const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    // Depth first, this object first; inactive objects (and what lies below them) are skipped unless
    // includeInactive.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors; inactive ones are skipped unless includeInactive.
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const;

private:
    friend class Behaviour;
    friend class Transform;
    friend class RectTransform;
    friend class Detail::SceneInternals;

    // Attaches a new component and runs its hooks; false (with an error) when it is refused.
    bool Attach(const std::shared_ptr<Component>& component);

    template <class T>
    static Ref<T> RefOf(const std::shared_ptr<Component>& component, T* typed) {
        return Ref<T>(std::shared_ptr<T>(component, typed));
    }

    // Calls visit on this object and its descendants, depth first, until it returns true.
    template <class F>
    bool Visit(bool includeInactive, F& visit) const {
        if (!includeInactive && !activeInHierarchy_) {
            return false;
        }
        if (visit(*this)) {
            return true;
        }
        for (const auto& child : children_) {
            if (child->Visit(includeInactive, visit)) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::shared_ptr<Component>> components_;
    Transform* transform_ = nullptr;  // components_[0]
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    int32_t scene_ = 0;
    std::string tag_ = "Untagged";
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dormant_ = false;
    bool destroying_ = false;
};

template <class T>
Ref<T> GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T derived from Engine::Component");
    auto component = std::make_shared<T>();
    if (!Attach(component)) {
        return {};
    }
    return Ref<T>(component);
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return RefOf(component, typed);
        }
    }
    return {};
}

template <class T>
bool GameObject::TryGetComponent(Ref<T>& component) const {
    component = GetComponent<T>();
    return static_cast<bool>(component);
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> found;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(RefOf(component, typed));
        }
    }
    return found;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    Ref<T> found;
    auto visit = [&found](const GameObject& object) {
        found = object.GetComponent<T>();
        return static_cast<bool>(found);
    };
    Visit(includeInactive, visit);
    return found;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> found;
    auto visit = [&found](const GameObject& object) {
        for (const auto& component : object.components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(RefOf(component, typed));
            }
        }
        return false;
    };
    Visit(includeInactive, visit);
    return found;
}

template <class T>
Ref<T> GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (includeInactive || object->activeInHierarchy_) {
            if (auto found = object->GetComponent<T>()) {
                return found;
            }
        }
    }
    return {};
}

template <class T>
Ref<T> Component::GetComponent() const {
    return Owner().GetComponent<T>();
}

template <class T>
bool Component::TryGetComponent(Ref<T>& component) const {
    return Owner().TryGetComponent(component);
}

template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
    return Owner().GetComponents<T>();
}

template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return Owner().GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return Owner().GetComponentsInChildren<T>(includeInactive);
}

template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
    return Owner().GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine

// Every user of an object reaches its transform; Transform.h needs this file's declarations first.
#include "engine/scene/Transform.h"
