#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeNameHelper.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Scene.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General {

// Resets, world scale, layout fill, destruction and instantiation on engine objects.
class EngineClassesExtension {
public:
    // Stretches a layout rectangle over its parent: anchors (0, 0) to (1, 1), no offsets, unit scale.
    // Other transforms are left alone.
    static void FillParent(Engine::Transform& transform);

    // Asks the engine to destroy the object at the end of the frame; none does nothing.
    static void SafeDestroy(Engine::Object* o) { Engine::Destroy(o); }
    template <class T>
    static void SafeDestroy(const Engine::Ref<T>& o) {
        Engine::Destroy(o);
    }

    // Local position (0, 0, z), no local rotation, unit local scale.
    static void LocalReset(Engine::Transform& transform, float z = 0.0f);
    // World position (0, 0, z), no world rotation, unit world scale.
    static void GlobalReset(Engine::Transform& transform, float z = 0.0f);
    // Sets the local scale so that the world scale becomes `scale` (as far as the parents' scale allows;
    // a parent scale of about 0 counts as the smallest positive float).
    static void SetGlobalScale(Engine::Transform& transform, Engine::Vector3 scale);

    // A copy under parent of the T at path in the packaged resources: a template (T = GameObject), a
    // template's component T, or an asset. None, with an error, when there is no such resource.
    template <class T>
    static auto Instantiate(std::string_view path, Engine::Transform* parent = nullptr) {
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            const auto original = Engine::Resources::Load<Engine::GameObject>(path);
            return original ? Engine::Instantiate(Engine::Ref<Engine::GameObject>(original), parent)
                            : Missing<Engine::Ref<T>>(path);
        } else if constexpr (std::is_base_of_v<Engine::Component, T>) {
            const auto original = Engine::Resources::Load<Engine::GameObject>(path);
            const Engine::Ref<T> component = original ? original->GetComponent<T>() : Engine::Ref<T>();
            return component ? Engine::Instantiate(component, parent) : Missing<Engine::Ref<T>>(path);
        } else {
            const auto original = Engine::Resources::Load<T>(path);
            return original ? Engine::Instantiate(original) : Missing<std::shared_ptr<T>>(path);
        }
    }

    // The first component T on an active object of the scene; failing that, the first one on any of its
    // objects, depth first from its root objects. None when the scene is not loaded or holds no T.
    template <class T>
    static Engine::Ref<T> GetRootComponent(const Engine::Scene& scene) {
        if (!scene.isLoaded()) {
            return {};
        }
        for (const auto& component : Engine::FindObjectsOfType<T>()) {
            if (component->gameObject().scene() == scene) {
                return component;
            }
        }
        for (const auto& root : scene.GetRootGameObjects()) {
            if (auto component = root->template GetComponentInChildren<T>(true)) {
                return component;
            }
        }
        return {};
    }

private:
    template <class Result>
    static Result Missing(std::string_view path) {
        CustomDebug::LogError("No resource at '" + std::string(path) + "' to instantiate.");
        return Result();
    }
};

}  // namespace Modules::General
