/*
 * Builds scene objects, looks them up by name, path or tag, and attaches components to them.
 * Searches run a visitor through SceneRuntime::ForEachGameObject, where returning true ends the
 * walk. Both AddComponent forms end in Attach, which sets the owner link and name before a
 * behaviour's hooks can run. The transform is kept both as components_[0] and as transform_, and
 * the two must change together.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeNameHelper.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneInternals.h"
#include "engine/scene/SceneRuntime.h"

namespace Engine {

using Detail::SceneInternals;

namespace {

// Drops empty parts, so "/Canvas//Panel/" gives "Canvas" and "Panel". The parts are views into the
// path, whose text must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (begin <= path.size()) {
        const size_t end = std::min(path.find('/', begin), path.size());
        if (end > begin) {
            parts.push_back(path.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    return parts;
}

// Whether the object is named by the last part of the path and its ancestors by the parts before it.
bool MatchesPath(const GameObject& object, const std::vector<std::string_view>& parts, bool anchored) {
    const GameObject* current = &object;
    for (size_t i = parts.size(); i-- > 0;) {
        if (current == nullptr || current->name() != parts[i]) {
            return false;
        }
        // Steps up only while names remain, so that after the loop current is the object matched
        // by the first part. The anchored test below relies on this: for "/A/B" it is A that must
        // have no parent.
        if (i > 0) {
            Transform* parent = current->transform().parent();
            current = parent != nullptr ? &parent->gameObject() : nullptr;
        }
    }
    return !anchored || current->transform().parent() == nullptr;
}

}  // namespace

// Creates the transform first, which puts it at index 0, where Attach expects to find it when a
// RectTransform replaces it.
GameObject::GameObject(Key, std::string name) : Object(std::move(name)) {
    auto transform = std::make_shared<Transform>();
    transform->owner_ = this;
    transform->Object::SetName(this->name());
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

// Components and children are shared and can outlive this object through other holders, so their
// raw back pointers are cleared. The change count moves only when children lose their parent here,
// since results kept from their ancestors are then out of date.
GameObject::~GameObject() {
    for (const auto& component : components_) {
        component->owner_ = nullptr;
    }
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
    if (!children_.empty()) {
        Detail::NoteHierarchyChange();
    }
}

Ref<GameObject> GameObject::Create(std::string name) {
    return Ref<GameObject>(
        SceneInternals::NewObject(std::move(name), SceneRuntime::activeScene().handle(), false));
}

Ref<GameObject> GameObject::CreateForLoad(std::string name, Scene scene) {
    // A scene that is not loaded, including the default argument, falls back to the active scene.
    const int32_t handle = scene.isLoaded() ? scene.handle() : SceneRuntime::activeScene().handle();
    return Ref<GameObject>(SceneInternals::NewObject(std::move(name), handle, true));
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    if (name.find('/') == std::string_view::npos) {
        SceneRuntime::ForEachGameObject(false, [&found, name](GameObject& object) {
            found = object.name() == name ? &object : nullptr;
            return found != nullptr;
        });
    } else {
        const auto parts = SplitPath(name);
        // The name holds at least one '/' here, so front() is never called on an empty view.
        const bool anchored = name.front() == '/';
        // A name such as "/" has no parts. MatchesPath would compare nothing and accept the first
        // top-level object.
        if (parts.empty()) {
            return {};
        }
        SceneRuntime::ForEachGameObject(false, [&](GameObject& object) {
            found = MatchesPath(object, parts, anchored) ? &object : nullptr;
            return found != nullptr;
        });
    }
    return found != nullptr ? RefTo(found) : Ref<GameObject>();
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    SceneRuntime::ForEachGameObject(false, [&found, tag](GameObject& object) {
        found = object.CompareTag(tag) ? &object : nullptr;
        return found != nullptr;
    });
    return found != nullptr ? RefTo(found) : Ref<GameObject>();
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> found;
    SceneRuntime::ForEachGameObject(false, [&found, tag](GameObject& object) {
        if (object.CompareTag(tag)) {
            found.push_back(RefTo(&object));
        }
        // Returning false keeps the walk going, so that later matches are collected too.
        return false;
    });
    return found;
}

void GameObject::SetName(std::string value) {
    Object::SetName(std::move(value));
    for (const auto& component : components_) {
        // Calls the Object version on purpose: Component::SetName forwards to the owner, which
        // would lead back into this loop without end.
        component->Object::SetName(name());
    }
}

void GameObject::SetLayer(int32_t value) {
    if (value < 0 || value >= kLayerCount) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]; '" +
                   name() + "' was given " + std::to_string(value) + ".");
        return;
    }
    layer_ = value;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    activeSelf_ = value;
    SceneInternals::RefreshActive(*this);
}

Scene GameObject::scene() const {
    return Scene(scene_);
}

Ref<Component> GameObject::AddComponent(const TypeInfo& type) {
    const TypeInfo& componentType = TypeRegistry::Require<Component>();
    std::shared_ptr<Component> component;
    // The type is tested before an instance is made. A failed test, or an instance that does not
    // cast to Component, leaves the pointer null, and both reach the one error below.
    if (componentType.IsAssignableFrom(type) && !type.IsAbstract()) {
        component = std::dynamic_pointer_cast<Component>(type.CreateInstance());
    }
    if (!component) {
        Log::Error("AddComponent: '" + type.FullName() +
                   "' is not a component type with a public parameterless "
                   "constructor; nothing was added to '" +
                   name() + "'.");
        return {};
    }
    if (!Attach(component)) {
        return {};
    }
    return Ref<Component>(component);
}

Ref<Component> GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& component : components_) {
        if (type.IsInstanceOfType(component.get())) {
            return Ref<Component>(component);
        }
    }
    return {};
}

Ref<Component> GameObject::GetComponentOfExactType(const TypeInfo& type) const {
    for (const auto& component : components_) {
        // Compares TypeInfo addresses, so a subclass does not match here, although GetComponent
        // would return it.
        if (TypeRegistry::Of(component.get()) == &type) {
            return Ref<Component>(component);
        }
    }
    return {};
}

// Ends in one of three ways: the component is refused with nothing changed, it takes the place of
// the plain transform, or it is appended to the list.
bool GameObject::Attach(const std::shared_ptr<Component>& component) {
    const auto typeName = [&component] { return TypeNameHelper::GetTypeDisplayName(typeid(*component)); };
    if (destroying_ || IsDestroyed()) {
        Log::Error("Can't add component '" + typeName() + "' to " + name() +
                   ": the object is being destroyed.");
        return false;
    }
    if (auto* transform = dynamic_cast<Transform*>(component.get())) {
        // An object has one transform; a RectTransform may take the place of a plain one.
        if (dynamic_cast<RectTransform*>(transform) == nullptr ||
            dynamic_cast<RectTransform*>(transform_) != nullptr) {
            Log::Error("Can't add component '" + typeName() + "' to " + name() +
                       " because such a component is already added to the game object!");
            return false;
        }
        // Keeps the old transform alive through the swap, because its pose is still to be copied.
        // The moved-from front entry is null until the new component is stored there.
        std::shared_ptr<Component> replaced = std::move(components_.front());
        transform->owner_ = this;
        transform->Object::SetName(name());
        components_.front() = component;
        transform_ = transform;
        transform->CopyLocalPose(static_cast<Transform&>(*replaced));
        // The children now hang below a different transform, so they must not keep results worked
        // out from the old one.
        for (const auto& child : children_) {
            child->transform_->MarkDirty();
        }
        // Clearing the owner makes later calls through the old transform throw instead of reaching
        // this object. It goes to the graveyard, which leaves the moment of its release to
        // CollectGarbage.
        replaced->owner_ = nullptr;
        replaced->MarkDestroyed();
        Detail::State().graveyard.push_back(std::move(replaced));
        SceneInternals::CollectGarbage();
        return true;
    }
    // Owner, name and list entry are set before Reconcile, because the hooks it may run can call
    // gameObject() or GetComponent.
    component->owner_ = this;
    component->Object::SetName(name());
    components_.push_back(component);
    // Behaviour's constructor sets this flag, which is what makes the static_cast valid.
    if (component->isBehaviour_) {
        SceneInternals::Reconcile(static_cast<Behaviour&>(*component));
    }
    return true;
}

}  // namespace Engine
