#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace Engine {

// Destroys a game object (with its subtree), a component, or any other object (an asset instance, which
// is only marked destroyed) at the end of the frame in which at least `delay` seconds of game time have
// passed. Until then it stays alive and Refs to it test true. None does nothing. Destroying a Transform
// is refused with an error: destroy its object instead.
void Destroy(Object* object, float delay = 0.0f);
inline void Destroy(Object& object, float delay = 0.0f) {
    Destroy(&object, delay);
}
template <class T>
void Destroy(const Ref<T>& object, float delay = 0.0f) {
    Destroy(static_cast<Object*>(object.Get()), delay);
}

// Destroys at once, running OnDisable and OnDestroy before returning. Memory is released when no list
// holding the object is being walked, at the latest at the end of the frame.
void DestroyImmediate(Object* object);
inline void DestroyImmediate(Object& object) {
    DestroyImmediate(&object);
}
template <class T>
void DestroyImmediate(const Ref<T>& object) {
    DestroyImmediate(static_cast<Object*>(object.Get()));
}

// Moves a top-level object (or the object of a component on one) to the persistent scene, so that it
// survives the unloading of scenes. Objects below the top level are refused with a warning.
void DontDestroyOnLoad(Object* object);
inline void DontDestroyOnLoad(Object& object) {
    DontDestroyOnLoad(&object);
}
template <class T>
void DontDestroyOnLoad(const Ref<T>& object) {
    DontDestroyOnLoad(static_cast<Object*>(object.Get()));
}

// Every component that is a T on the objects of the loaded scenes, in scene and hierarchy order; objects
// that are inactive in the hierarchy are skipped unless includeInactive. Disabled behaviours are found.
template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
    static_assert(std::is_base_of_v<Component, T>,
                  "FindObjectsOfType<T> needs T derived from Engine::Component");
    std::vector<Ref<T>> found;
    SceneRuntime::ForEachGameObject(includeInactive, [&found](GameObject& object) {
        for (auto& component : object.GetComponents<T>()) {
            found.push_back(std::move(component));
        }
        return false;
    });
    return found;
}

template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
    static_assert(std::is_base_of_v<Component, T>,
                  "FindObjectOfType<T> needs T derived from Engine::Component");
    Ref<T> found;
    SceneRuntime::ForEachGameObject(includeInactive, [&found](GameObject& object) {
        found = object.GetComponent<T>();
        return static_cast<bool>(found);
    });
    return found;
}

}  // namespace Engine
