#pragma once

#include <cstdint>
#include <string>
#include <typeindex>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "framework/FrameworkState.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General {

// The bookkeeping behind SingletonBehaviour<T>, once per type T: the registered instance, how many
// instances are awake, and whether the singleton has ended for good. T must be registered with the type
// registry, whose simple name of T names the objects and the messages. Main thread only.
template <class T>
class EngineSingleton {
public:
    EngineSingleton() = delete;

    // The transform of the persistent "AutoSingletons" object that holds the singletons made on demand.
    // Every type caches its own reference, but all of them find the one object by its name.
    static Engine::Ref<Engine::Transform> AutocreateRoot() {
        AddReset();
        if (!autoCreateRoot) {
            Engine::Ref<Engine::GameObject> root = Engine::GameObject::Find(autocreateRooName);
            if (!root) {
                root = Engine::GameObject::Create(autocreateRooName);
                Engine::DontDestroyOnLoad(root);
            }
            autoCreateRoot = Engine::RefTo(&root->transform());
        }
        return autoCreateRoot;
    }

    // Called when an instance wakes: the first one awake becomes the singleton, later ones are only
    // counted.
    static void InternalAwake(const Engine::Ref<T>& instance) {
        AddReset();
        ++globalInstanceCount;
        if (globalInstanceCount > 1) {
            CustomDebug::LogWarning("More than one awake of SingletonBehaviour " + SimpleName());
            return;
        }
        instanceT = instance;
    }

    // Called when an instance is destroyed. Once no instance is left the singleton is over: nothing
    // creates it again for the rest of the process.
    static void InternalDestroy() {
        if (globalInstanceCount <= 0) {
            CustomDebug::LogWarning("More than one destroy of SingletonBehaviour " + SimpleName());
            return;
        }
        --globalInstanceCount;
        if (globalInstanceCount > 0) {
            return;
        }
        destroySingletonCalled = true;
        instanceT = {};
    }

    static bool HasFoundInstance() { return static_cast<bool>(instanceT); }

    // The registered instance; when there is none and autoCreate, a new object named after T under the
    // persistent root, unless the singleton has ended. The scene is not searched: an instance placed in a
    // scene becomes the singleton only by waking.
    static Engine::Ref<T> GetSingleton(bool autoCreate) {
        AddReset();
        if (instanceT) {
            return instanceT;
        }
        Engine::Ref<T> created;
        if (autoCreate && !destroySingletonCalled) {
            const std::string name = SimpleName();
            Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create(name);
            object->AddComponent<T>();
            object->transform().SetParent(AutocreateRoot().Get());
            CustomDebug::LogWarning("Create singleton : " + name);
            created = object->GetComponent<T>();
            if (!created) {
                CustomDebug::LogError("Auto created object does not have component " + name);
            }
        }
        instanceT = created;
        return instanceT;
    }

    // No instance, none awake, not ended. Part of ResetFrameworkState, after the objects are gone.
    static void Reset() {
        instanceT = {};
        globalInstanceCount = 0;
        destroySingletonCalled = false;
        autoCreateRoot = {};
    }

private:
    static void AddReset() {
        static const bool added = (PerTypeState::AddReset(&Reset), true);
        (void)added;
    }

    static std::string SimpleName() { return Engine::TypeRegistry::RequireId(typeT).Name(); }

    static inline Engine::Ref<T> instanceT;
    static inline const std::type_index typeT{typeid(T)};
    static inline int32_t globalInstanceCount = 0;
    static inline bool destroySingletonCalled = false;
    static inline const std::string autocreateRooName = "AutoSingletons";
    static inline Engine::Ref<Engine::Transform> autoCreateRoot;
};

}  // namespace Modules::General
