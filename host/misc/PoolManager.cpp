/*
 * Keeps the named pools and the scene objects under which their units are parented. Pools are
 * created by name on demand and point back weakly to the manager, which groups then ask for an
 * anchor whenever a unit changes between work and idle. Each such request first checks that the
 * anchors still exist, since they can vanish with their scene while the manager lives on.
 */
#include "host/misc/PoolManager.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Modules::General::Pool {

namespace {

// A function-local static is made on the first call, so use during start-up doesn't depend on
// initialization order.
std::shared_ptr<PoolManager>& TheInstance() {
    static std::shared_ptr<PoolManager> instance;
    return instance;
}

Engine::Ref<Engine::Transform> MakeAnchor(const char* name, Engine::Transform& parent) {
    Engine::Ref<Engine::GameObject> anchor = Engine::GameObject::Create(name);
    Engine::Transform& transform = anchor->transform();
    transform.SetParent(&parent, false);
    transform.SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    transform.SetLocalRotation(Engine::Quaternion::identity());
    anchor->SetName(name);
    return Engine::RefTo(&transform);
}

}  // namespace

PoolManager::PoolManager() {
    // Only the anchors are made here. Pools need shared_from_this, which has no owner to refer to
    // until construction is over.
    EnsureAnchors();
}

PoolManager& PoolManager::Instance() {
    auto& instance = TheInstance();
    if (!instance) {
        instance = std::make_shared<PoolManager>();
    }
    return *instance;
}

void PoolManager::ResetInstance() {
    TheInstance().reset();
}

void PoolManager::EnsureAnchors() {
    // One missing piece is enough to rebuild all three, so both anchors share the same root.
    if (root && workAnchor && idleAnchor) {
        return;
    }
    if (root) {
        // Only part of it is left: start again with a whole one.
        Engine::Destroy(root);
    }
    root = Engine::GameObject::Create("PoolManager");
    workAnchor = MakeAnchor("Work", root->transform());
    idleAnchor = MakeAnchor("Idle", root->transform());
    idleAnchor->gameObject().SetActive(false);
}

// A rebuild replaces the anchors, so ask again for each move instead of keeping the pointer.
Engine::Transform* PoolManager::WorkAnchor() {
    EnsureAnchors();
    return workAnchor.Get();
}

Engine::Transform* PoolManager::IdleAnchor() {
    EnsureAnchors();
    return idleAnchor.Get();
}

PoolManager::PoolPtr PoolManager::Pool() {
    if (!defaultPool) {
        defaultPool = MakePool("Pool");
    }
    return defaultPool;
}

PoolManager::PoolPtr PoolManager::MakePool(const std::string& poolName) {
    if (const auto found = pools.find(poolName); found != pools.end()) {
        return found->second;
    }
    // The full name is needed because inside this class Pool means the member function.
    auto pool = std::make_shared<Modules::General::Pool::Pool>(
        std::static_pointer_cast<PoolManager>(shared_from_this()));
    pools.emplace(poolName, pool);
    return pool;
}

PoolManager::PoolPtr PoolManager::GetPool(const std::string& poolName) const {
    const auto found = pools.find(poolName);
    return found != pools.end() ? found->second : nullptr;
}

void PoolManager::ClearGroup(const std::string& poolName, const Engine::Ref<Engine::Object>& templateObject,
                             bool clearWorkList) {
    // An unknown pool is ignored before the template is looked at; with a known pool, a template
    // that was never set throws.
    if (const PoolPtr pool = GetPool(poolName)) {
        pool->ClearGroup(templateObject, clearWorkList);
    }
}

void PoolManager::ClearPoolGroup(const std::string& poolName, const Engine::Ref<Engine::GameObject>& templateObject,
                                 bool clearWorkList) {
    ClearGroup(poolName, templateObject, clearWorkList);
}

void PoolManager::ClearPool(const std::string& poolName, bool clearWorkList) {
    const PoolPtr pool = GetPool(poolName);
    // Without clearWorkList, a single unit still at work keeps the pool under its name.
    if (!pool || pool->Clear(clearWorkList)) {
        pools.erase(poolName);
    }
}

}  // namespace Modules::General::Pool
