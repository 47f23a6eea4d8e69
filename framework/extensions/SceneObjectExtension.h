#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "framework/extensions/ObjectExtension.h"

namespace Modules::General {

// Component searches up and down a hierarchy and layer changes over a subtree. An object that is none
// (nullptr or destroyed) yields none or is left alone.
class SceneObjectExtension {
public:
    using GameObject = Engine::GameObject;

    // The object's own T, else the first T below it, depth first, inactive objects included.
    template <class T>
    static Engine::Ref<T> FindComponentInChildren(const GameObject* go) {
        return ObjectExtension::IsNull(go) ? Engine::Ref<T>() : go->GetComponentInChildren<T>(true);
    }

    // Appends the object's own T (one per object), then recursively those of its children in order.
    template <class T>
    static void FindComponentsInChildren(const GameObject* go, std::vector<Engine::Ref<T>>& list) {
        if (ObjectExtension::IsNull(go)) {
            return;
        }
        if (auto component = go->GetComponent<T>()) {
            list.push_back(std::move(component));
        }
        const Engine::Transform& transform = go->transform();
        for (int32_t i = 0; i < transform.childCount(); ++i) {
            FindComponentsInChildren(&transform.GetChild(i)->gameObject(), list);
        }
    }

    // The T of the object itself or of its nearest ancestor that has one, active or not.
    template <class T>
    static Engine::Ref<T> FindComponentInParent(const GameObject* go) {
        return ObjectExtension::IsNull(go) ? Engine::Ref<T>() : go->GetComponentInParent<T>(true);
    }

    // The T of the nearest ancestor (the object itself left out) that is active in the hierarchy and has
    // one.
    template <class T>
    static Engine::Ref<T> GetComponentOnlyInParent(const GameObject* go) {
        return FindInActiveAncestors(go,
                                     [](const GameObject& ancestor) { return ancestor.GetComponent<T>(); });
    }
    static Engine::Ref<Engine::Component> GetComponentOnlyInParent(const GameObject* go,
                                                                   const Engine::TypeInfo& type) {
        return FindInActiveAncestors(
            go, [&type](const GameObject& ancestor) { return ancestor.GetComponent(type); });
    }

    // The cached component while it is alive; otherwise the object's T, added when it has none, stored
    // into the cache.
    template <class T>
    static Engine::Ref<T> GetRequiredComponent(GameObject* go, Engine::Ref<T>& component) {
        if (component || ObjectExtension::IsNull(go)) {
            return component;
        }
        component = go->GetComponent<T>();
        if (!component) {
            component = go->AddComponent<T>();
        }
        return component;
    }

    // The engine's search of the object and its active descendants.
    template <class T>
    static bool TryGetComponentInChildren(const GameObject* go, Engine::Ref<T>& component) {
        component = ObjectExtension::IsNull(go) ? Engine::Ref<T>() : go->GetComponentInChildren<T>();
        return static_cast<bool>(component);
    }

    // Always a new empty list: the editor-only objects these would list do not exist in the app.
    template <class T>
    static std::vector<Engine::Ref<T>> GetAllObjectsInScene() {
        return {};
    }
    static std::vector<Engine::Ref<Engine::Object>> GetAllObjectsInScene(const Engine::TypeInfo& type) {
        return {};
    }

    // The object's layer, then every descendant's.
    static void SetLayerRecursively(GameObject* go, int32_t newLayer);
    // On the object's renderer and canvas the sorting layer (the canvas has none, so only its order) and,
    // when given, the sorting order; then on every descendant.
    static void SetSortingLayerRecursively(GameObject* go, std::string_view newLayer,
                                           std::optional<int32_t> newOrder = std::nullopt);

    // Draws the hierarchy at once at a pose: skinned meshes first, then plain ones. Each part keeps its
    // offset from the object (not rotated), is rotated by rotation and scaled component-wise by scale, and
    // draws with replaceShader in place of its materials' shaders while that is set.
    static void Render(GameObject* go, Engine::Vector3 position, Engine::Quaternion rotation,
                       Engine::Vector3 scale = Engine::Vector3::one());

    // Reused by Render so that drawing allocates nothing once the lists have grown.
    static std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> smrList;
    static std::vector<Engine::Ref<Engine::MeshFilter>> mfList;
    static std::shared_ptr<Engine::Shader> replaceShader;

private:
    static void RenderPart(const Engine::Transform& root, const Engine::Transform& part,
                           Engine::Renderer& renderer, const std::shared_ptr<Engine::Mesh>& mesh,
                           Engine::Vector3 position, Engine::Quaternion rotation, Engine::Vector3 scale);
    static const GameObject* ParentOf(const GameObject* go);

    // The first reference that find gives for an ancestor active in the hierarchy, nearest first.
    template <class F>
    static std::invoke_result_t<const F&, const GameObject&> FindInActiveAncestors(const GameObject* go,
                                                                                   const F& find) {
        for (const GameObject* ancestor = ParentOf(go); ancestor != nullptr; ancestor = ParentOf(ancestor)) {
            if (ancestor->activeInHierarchy()) {
                if (auto found = find(*ancestor)) {
                    return found;
                }
            }
        }
        return {};
    }
};

}  // namespace Modules::General
