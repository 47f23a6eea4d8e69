#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/singletons/SingletonBehaviour.h"

// The older pool: one scene component per template with a stack of inactive copies parked far behind
// the camera, and lifecycle callbacks on the pooled objects.
namespace Modules::General::Obsolete {

class ObjectPool;

// Implemented by components of pooled objects that follow their object in and out of the pool.
class IPoolCallback : public virtual Engine::Object {
public:
    virtual void OnCreateFromPool() = 0;
    virtual void OnReturnToPool() = 0;
    virtual void OnPop() = 0;
    virtual void OnPush() = 0;
};

// Carried by each pooled copy: its pool and whether it is parked in it. The distance and lifetime
// settings are editor data that nothing here reads.
class PoolableObjectInfo : public Engine::Behaviour {
public:
    Engine::Ref<ObjectPool> poolReference;
    bool inPool = false;
    float distanceToPutToPoolX = 0.0f;
    float distanceToPutToPoolRightX = 0.0f;
    float distanceToPutToPoolY = 0.0f;
    float distanceToPutToPoolZ = -30.0f;
    bool checkX = false;
    bool checkRightX = false;
    bool checkY = false;
    bool checkZ = true;
    bool isDisappearDistanceZFixed = false;
    bool checkLifeTime = false;
    float lifeTime = 0.0f;
    float lifeTimeCounter = 0.0f;

    // Pushes the object into its pool, unless it has none or is parked already.
    void ReturnToPool();
    // Finds the pool through the manager when none is set.
    void CheckPool();
    Engine::Ref<ObjectPool> GetPool();

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Transform> cachedTransform;
};

// A stack of parked copies of one template.
class ObjectPool : public Engine::Behaviour {
public:
    static constexpr Engine::Vector3 GO_POOL_POSITION{0.0f, 0.0f, -1000.0f};

    // The object copies are made from ("template" in data files).
    Engine::Ref<Engine::GameObject> template_;
    Engine::Ref<Engine::Transform> Parent;
    int32_t preInstantiateCount = 0;
    bool autoExtend = false;
    int32_t currentCount = 0;
    // Editor data, not used.
    int32_t countInPool = 0;
    std::vector<Engine::Ref<Engine::GameObject>> stack;

    // Parks the object: callbacks, far position, under the pool's parent, inactive. The object must carry
    // a PoolableObjectInfo (copies made by CreateNewObject do); others are refused with ArgumentException.
    virtual void Push(const Engine::Ref<Engine::GameObject>& go);
    // The last parked object (a new copy when none is left and autoExtend, else none), active, with
    // preAction run on it before its callbacks. Parked objects that were destroyed meanwhile (a scene
    // load takes them when their parent goes) are skipped.
    virtual Engine::Ref<Engine::GameObject> Pop(Engine::Action<Engine::Ref<Engine::GameObject>> preAction = {});
    [[nodiscard]] virtual int32_t GetObjectsCount() const;
    virtual void PushObject(const Engine::Ref<Engine::GameObject>& go);
    // The last parked object that is still alive, or none.
    virtual Engine::Ref<Engine::GameObject> PopObject();
    // A copy of the template named like it, with its PoolableObjectInfo pointing here. Throws
    // InvalidOperationException "Missing template in pool : <name>" without a template.
    virtual Engine::Ref<Engine::GameObject> CreateNewObject();

    // PopObject without activation or callbacks.
    Engine::Ref<Engine::GameObject> PopObjectForUnload();
    [[nodiscard]] int32_t GetStackLength() const;

protected:
    // Sets the parent to this object's transform and parks preInstantiateCount new copies.
    void Start() override;
};

// The scene singleton that finds or makes the pool of a template.
class PoolManager : public SingletonBehaviour<PoolManager> {
public:
    std::vector<Engine::Ref<ObjectPool>> pools;
    std::unordered_map<int32_t, Engine::Ref<ObjectPool>> poolMap;

    // The registered instance, or a new scene object "PoolManager" with this component.
    static Engine::Ref<PoolManager> Instance();

    // "PoolObjectsRoot" at the scene root, made on first use and again when its scene took it away.
    Engine::Transform* PoolObjectsRoot();

    [[nodiscard]] Engine::Ref<ObjectPool> FindPool(const Engine::Ref<Engine::GameObject>& templateObject) const;
    // The template's pool, or a new "<name>Pool" under the manager that grows on demand.
    Engine::Ref<ObjectPool> PoolForObject(const Engine::Ref<Engine::GameObject>& templateObject);
    void RemoveObjectPool(const Engine::Ref<ObjectPool>& pool);

protected:
    // After the singleton registration, registers the pools on this object and its children.
    void OnCreated() override;

private:
    void Register(const Engine::Ref<ObjectPool>& pool);

    Engine::Ref<Engine::Transform> poolObjectsRoot;
};

// Copies through pools where an object has one.
class ObjectPoolHelper {
public:
    ObjectPoolHelper() = delete;

    // The object's pool (found or, with autocreatepool, made) pops a copy; without a pool, or when it
    // gives none, a plain copy named like `t` (and preAction is not run).
    static Engine::Ref<Engine::GameObject> Clone(const Engine::Ref<Engine::GameObject>& t, bool autocreatepool,
                                                 Engine::Action<Engine::Ref<Engine::GameObject>> preAction = {});
    // Back into its pool when it carries a PoolableObjectInfo, else destroyed.
    static void ReturnToPool(const Engine::Ref<Engine::GameObject>& t);
};

}  // namespace Modules::General::Obsolete
