/*
 * Reuses scene objects by parking them inactive on a stack and handing them out again. The manager
 * maps a template's instance id to its pool, while the info component on each copy leads back to
 * the pool that made it, so the helper can start from either a template or a copy. Push marks an
 * object as parked and tells its callbacks before switching it off; Pop switches it on and clears
 * the mark before telling them.
 */
#include "host/misc/ObjectPool.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Objects.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::General::Obsolete {

void PoolableObjectInfo::Awake() {
    cachedTransform = Engine::RefTo(&transform());
}

void PoolableObjectInfo::ReturnToPool() {
    // Push does not test inPool itself. This check keeps an object returned twice from standing on
    // the stack twice and being handed to two users.
    if (poolReference && !inPool) {
        poolReference->Push(Engine::RefTo(&gameObject()));
    }
}

void PoolableObjectInfo::CheckPool() {
    if (!poolReference) {
        // The search goes by this object's own instance id, so without a set reference the object
        // counts as a template: it gets the pool registered for it or a new one that copies it.
        poolReference = PoolManager::Instance()->PoolForObject(Engine::RefTo(&gameObject()));
    }
}

Engine::Ref<ObjectPool> PoolableObjectInfo::GetPool() {
    CheckPool();
    return poolReference;
}

void ObjectPool::Start() {
    // Set before the loop so that Push parks the new copies under this pool; with no Parent it
    // would use the manager's shared root.
    Parent = Engine::RefTo(&transform());
    for (int32_t i = 0; i < preInstantiateCount; ++i) {
        Push(CreateNewObject());
    }
}

Engine::Ref<Engine::GameObject> ObjectPool::CreateNewObject() {
    if (!template_) {
        throw Engine::InvalidOperationException("Missing template in pool : " + gameObject().name());
    }
    Engine::Ref<Engine::GameObject> copy = Engine::Instantiate(template_);
    copy->SetName(template_->name());
    Engine::Ref<PoolableObjectInfo> info = copy->GetComponent<PoolableObjectInfo>();
    // A template may carry the component already; its copy then keeps that one and gets no second.
    if (!info) {
        info = copy->AddComponent<PoolableObjectInfo>();
    }
    info->poolReference = Engine::RefTo(this);
    return copy;
}

void ObjectPool::Push(const Engine::Ref<Engine::GameObject>& go) {
    // A null object ends in the same exception as one without the component.
    Engine::Ref<PoolableObjectInfo> info = go ? go->GetComponent<PoolableObjectInfo>() : nullptr;
    if (!info) {
        throw Engine::ArgumentException("Only an object made by a pool can be pushed into it.", "go");
    }
    // Set before the callbacks run, so a callback that calls ReturnToPool on this object does
    // nothing instead of pushing it again.
    info->inPool = true;
    PushObject(go);
    for (const auto& callback : go->GetComponentsInChildren<IPoolCallback>()) {
        callback->OnReturnToPool();
    }
    for (const auto& callback : go->GetComponents<IPoolCallback>()) {
        callback->OnPush();
    }
    Engine::Transform& goTransform = go->transform();
    goTransform.SetPosition(GO_POOL_POSITION);
    if (Parent) {
        if (goTransform.parent() != Parent.Get()) {
            goTransform.SetParent(Parent.Get());
        }
    } else {
        goTransform.SetParent(PoolManager::Instance()->PoolObjectsRoot());
    }
    // Comes after the callbacks and the move, so the callbacks run before the object is switched
    // off.
    go->SetActive(false);
    currentCount = GetStackLength();
}

Engine::Ref<Engine::GameObject> ObjectPool::Pop(Engine::Action<Engine::Ref<Engine::GameObject>> preAction) {
    Engine::Ref<Engine::GameObject> go = PopObject();
    if (!go) {
        if (!autoExtend) {
            // The search may have dropped destroyed entries, so the count is refreshed even when
            // there is nothing to give.
            currentCount = GetStackLength();
            return {};
        }
        go = CreateNewObject();
    }
    go->SetActive(true);
    // Cleared ahead of preAction and the callbacks; while it is set, ReturnToPool ignores the
    // object.
    if (auto info = go->GetComponent<PoolableObjectInfo>()) {
        info->inPool = false;
    }
    if (preAction) {
        preAction(go);
    }
    for (const auto& callback : go->GetComponentsInChildren<IPoolCallback>()) {
        callback->OnCreateFromPool();
    }
    for (const auto& callback : go->GetComponents<IPoolCallback>()) {
        callback->OnPop();
    }
    currentCount = GetStackLength();
    return go;
}

int32_t ObjectPool::GetObjectsCount() const {
    return GetStackLength();
}

void ObjectPool::PushObject(const Engine::Ref<Engine::GameObject>& go) {
    stack.push_back(go);
}

Engine::Ref<Engine::GameObject> ObjectPool::PopObject() {
    // Last in, first out. With A, B and C pushed in that order and C destroyed since, C is
    // dropped, B is returned and A stays.
    while (!stack.empty()) {
        Engine::Ref<Engine::GameObject> go = stack.back();
        stack.pop_back();
        if (go) {
            return go;
        }
    }
    return {};
}

Engine::Ref<Engine::GameObject> ObjectPool::PopObjectForUnload() {
    return PopObject();
}

// Counts destroyed objects too until PopObject comes across them, so it can exceed the number of
// usable copies.
int32_t ObjectPool::GetStackLength() const {
    return static_cast<int32_t>(stack.size());
}

Engine::Ref<PoolManager> PoolManager::Instance() {
    if (auto instance = InstanceIfExist()) {
        return instance;
    }
    Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create("PoolManager");
    return object->AddComponent<PoolManager>();
}

void PoolManager::OnCreated() {
    SingletonBehaviour<PoolManager>::OnCreated();
    for (const auto& pool : GetComponentsInChildren<ObjectPool>(true)) {
        // The list takes each pool found, even one that Register turns down. Lookups go by poolMap
        // alone.
        pools.push_back(pool);
        Register(pool);
    }
}

void PoolManager::Register(const Engine::Ref<ObjectPool>& pool) {
    if (!pool->template_) {
        CustomDebug::LogError("Pool " + pool->gameObject().name() + " has no template");
        return;
    }
    const int32_t key = pool->template_->GetInstanceID();
    // The first live pool of a template wins. An entry whose pool is gone tests false and is
    // replaced below, which a plain insert would not do.
    if (const auto found = poolMap.find(key); found != poolMap.end() && found->second) {
        CustomDebug::LogError("A pool for " + pool->template_->name() + " is already registered");
        return;
    }
    poolMap.insert_or_assign(key, pool);
}

Engine::Transform* PoolManager::PoolObjectsRoot() {
    if (!poolObjectsRoot) {
        Engine::Ref<Engine::GameObject> root = Engine::GameObject::Create("PoolObjectsRoot");
        poolObjectsRoot = Engine::RefTo(&root->transform());
    }
    return poolObjectsRoot.Get();
}

Engine::Ref<ObjectPool> PoolManager::FindPool(const Engine::Ref<Engine::GameObject>& templateObject) const {
    if (!templateObject) {
        return {};
    }
    // The key is the instance, not the name: two templates with the same name have separate pools,
    // and a copy does not lead to its template's pool this way.
    const auto found = poolMap.find(templateObject->GetInstanceID());
    return found != poolMap.end() ? found->second : nullptr;
}

Engine::Ref<ObjectPool> PoolManager::PoolForObject(const Engine::Ref<Engine::GameObject>& templateObject) {
    if (auto pool = FindPool(templateObject)) {
        return pool;
    }
    // The template must not be null here, since its name is read.
    Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create(templateObject->name() + "Pool");
    object->transform().SetPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    object->transform().SetParent(&transform());
    Engine::Ref<ObjectPool> pool = object->AddComponent<ObjectPool>();
    // Has to be set before Register, which takes the key from it and refuses a pool without a
    // template.
    pool->template_ = templateObject;
    pool->autoExtend = true;
    pools.push_back(pool);
    Register(pool);
    return pool;
}

void PoolManager::RemoveObjectPool(const Engine::Ref<ObjectPool>& pool) {
    if (!pool) {
        return;
    }
    // The manager only forgets the pool; the pool object and its parked copies are not destroyed.
    // The map is searched by value, so this works even when the template is gone.
    std::erase_if(pools, [&pool](const Engine::Ref<ObjectPool>& held) { return held == pool; });
    std::erase_if(poolMap, [&pool](const auto& entry) { return entry.second == pool; });
}

Engine::Ref<Engine::GameObject> ObjectPoolHelper::Clone(const Engine::Ref<Engine::GameObject>& t,
                                                        bool autocreatepool,
                                                        Engine::Action<Engine::Ref<Engine::GameObject>> preAction) {
    Engine::Ref<Engine::GameObject> go;
    if (Engine::Application::isPlaying()) {
        Engine::Ref<ObjectPool> pool;
        // An object with the component gets a pool whatever autocreatepool says, because GetPool
        // makes one when needed. The flag matters only for objects without it.
        if (auto info = t->GetComponent<PoolableObjectInfo>()) {
            pool = info->GetPool();
        } else if (autocreatepool) {
            pool = PoolManager::Instance()->PoolForObject(t);
        }
        if (pool) {
            go = pool->Pop(std::move(preAction));
        }
    }
    if (!go) {
        go = Engine::Instantiate(t);
        go->SetName(t->name());
    }
    return go;
}

void ObjectPoolHelper::ReturnToPool(const Engine::Ref<Engine::GameObject>& t) {
    if (!t) {
        return;
    }
    if (auto info = t->GetComponent<PoolableObjectInfo>()) {
        // An object that has the component but no pool is left as it is, not destroyed.
        info->ReturnToPool();
    } else {
        Engine::Destroy(t);
    }
}

}  // namespace Modules::General::Obsolete
