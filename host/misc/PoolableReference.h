#pragma once

#include <concepts>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"

namespace Modules::General::Pool {

// The pool component of an object that a pool hands out again and again: how often it was handed out,
// and whether it is parked in its pool now. The pool that owns the object reports both.
class PoolableObject : public Engine::Behaviour {
public:
    [[nodiscard]] int32_t UsageCount() const { return usageCount; }
    [[nodiscard]] bool IsAvailableForPooling() const { return inPool; }

    // The object leaves its pool for another use.
    void OnTakenFromPool() {
        ++usageCount;
        inPool = false;
    }
    void OnReturnedToPool() { inPool = true; }

private:
    int32_t usageCount = 0;
    bool inPool = false;
};

// A component of a pooled object that turns none once its object went back to its pool or was handed
// out again, so a holder never acts on an object that now serves someone else.
template <class T>
requires std::derived_from<T, Engine::Component>
class PoolableReference {
public:
    PoolableReference() { Reset(); }
    explicit PoolableReference(const Engine::Ref<T>& component) { Set(component, false); }
    PoolableReference(const PoolableReference&) = default;
    PoolableReference& operator=(const PoolableReference&) = default;

    void Set(const Engine::Ref<T>& componentOfPoolableObject) { Set(componentOfPoolableObject, false); }

    void Set(const Engine::Ref<T>& componentOfPoolableObject, bool allowNonePoolable) {
        if (!componentOfPoolableObject) {
            Reset();
            return;
        }
        _objComponent = componentOfPoolableObject;
        _pooledObj = componentOfPoolableObject->template GetComponent<PoolableObject>();
        if (_pooledObj) {
            _initialUsageCount = _pooledObj->UsageCount();
        } else if (allowNonePoolable) {
            _initialUsageCount = 0;
        } else {
            Engine::Log::Error("Object for PoolableReference must be poolable");
        }
    }

    // The component while it still serves the use it was set for, else none (and the reference resets).
    Engine::Ref<T> Get() {
        if (!_objComponent) {
            return {};
        }
        if (!_pooledObj) {
            return _objComponent;
        }
        if (_pooledObj->UsageCount() == _initialUsageCount && !_pooledObj->IsAvailableForPooling()) {
            return _objComponent;
        }
        Reset();
        return {};
    }

    void Reset() {
        _pooledObj.Reset();
        _initialUsageCount = 0;
        _objComponent.Reset();
    }

private:
    Engine::Ref<PoolableObject> _pooledObj;
    int32_t _initialUsageCount = 0;
    Engine::Ref<T> _objComponent;
};

}  // namespace Modules::General::Pool
