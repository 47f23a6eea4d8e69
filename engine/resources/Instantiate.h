#pragma once

#include <concepts>
#include <memory>
#include <optional>

#include "engine/core/Exceptions.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace Engine {

// Copies of templates, of live objects and of assets. An object is copied with its subtree: names,
// tags, layers, active flags, poses and every component through its registered fields. References
// between objects and components inside the original point into the copy; references to anything else
// stay as they are. The copy of the top object is named after the original + "(Clone)" and is awake
// (Awake and OnEnable have run where it is active) when the call returns; Start follows at the next frame.
// A component of an unregistered type cannot be copied: the copy fails with an error and gives none.
// A none original throws ArgumentException, as engines do.

// Without a parent the copy sits at the top level of the active scene, at the original's world position
// and rotation. Under a parent it keeps the original's local pose, or with worldPositionStays its world
// pose.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
// The copy at a world position and rotation, under `parent` when one is given.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

namespace Detail {
// The copy of the component's object, and the copy's matching component.
Ref<Component> InstantiateComponent(const Ref<Component>& original, Transform* parent,
                                    bool worldPositionStays,
                                    const std::optional<std::pair<Vector3, Quaternion>>& pose);
// A copy of an asset through its registered fields (the asset's type needs a parameterless constructor).
std::shared_ptr<Object> CopyAsset(const std::shared_ptr<Object>& original);
}  // namespace Detail

// A component: its whole object is copied, and the copy's matching component is returned.
template <class T>
requires std::derived_from<T, Component> Ref<T> Instantiate(const Ref<T>& original,
                                                            Transform* parent = nullptr,
                                                            bool worldPositionStays = false) {
    return Ref<T>::Cast(Detail::InstantiateComponent(original, parent, worldPositionStays, std::nullopt));
}
template <class T>
requires std::derived_from<T, Component> Ref<T> Instantiate(const Ref<T>& original, Vector3 position,
                                                            Quaternion rotation,
                                                            Transform* parent = nullptr) {
    return Ref<T>::Cast(Detail::InstantiateComponent(original, parent, false, std::pair(position, rotation)));
}

// Any other object (a configuration asset): a new instance with the same field values, named after the
// original + "(Clone)"; its OnAfterLoad runs when it is a ScriptableObject.
template <class T>
requires(std::derived_from<T, Object> && !std::derived_from<T, Component> &&
         !std::same_as<T, GameObject>) std::shared_ptr<T> Instantiate(const std::shared_ptr<T>& original) {
    return std::dynamic_pointer_cast<T>(Detail::CopyAsset(original));
}

}  // namespace Engine
