#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "framework/singletons/EngineSingleton.h"

namespace Modules::General {

// A behaviour that may be the single registered instance of its type.
class ISingletonBehaviour : public virtual Engine::Object {
public:
    [[nodiscard]] virtual bool IsSingletonObject() const = 0;
};

// Base of the scene-object singletons: T (derived from SingletonBehaviour<T> and registered with the
// type registry) has one registered instance, made on first use under the persistent "AutoSingletons"
// object, or the first instance placed in a scene that wakes. Once every instance is destroyed, the
// singleton stays gone for the rest of the process. Subclasses hook creation and destruction through
// OnCreated and OnObjectDestroyed, calling the base first.
template <class T>
class SingletonBehaviour : public Engine::Behaviour, public ISingletonBehaviour {
public:
    // The instance, made on demand; none only when making it failed or the singleton has ended.
    static Engine::Ref<T> Instance() { return EngineSingleton<T>::GetSingleton(true); }
    // The instance when one is registered; never makes one.
    static Engine::Ref<T> InstanceIfExist() { return EngineSingleton<T>::GetSingleton(false); }
    static bool HasFoundInstance() { return EngineSingleton<T>::HasFoundInstance(); }

    // A subclass that answers false is an ordinary behaviour: never registered nor counted.
    [[nodiscard]] bool IsSingletonObject() const override { return true; }

protected:
    virtual void OnCreated() {
        if (IsSingletonObject()) {
            EngineSingleton<T>::InternalAwake(Engine::Ref<T>(dynamic_cast<T*>(this)));
        }
    }

    virtual void OnObjectDestroyed() {
        if (IsSingletonObject()) {
            EngineSingleton<T>::InternalDestroy();
        }
    }

    // The engine's creation and destruction hooks, routed to the two above.
    void Awake() final { OnCreated(); }
    void OnDestroy() final { OnObjectDestroyed(); }
};

}  // namespace Modules::General
