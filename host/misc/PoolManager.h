#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "host/misc/Pool.h"

namespace Modules::General::Pool {

// The process's named pools and the scene object whose "Work" and "Idle" children hold the pooled
// objects (those under "Idle", which is inactive, are inactive in the hierarchy). The scene object goes
// with its scene; the manager rebuilds it, with empty anchors, the next time an anchor is needed.
// Main thread only.
class PoolManager : public Engine::Object {
public:
    using PoolPtr = std::shared_ptr<Modules::General::Pool::Pool>;

    PoolManager();

    // Made on first use.
    static PoolManager& Instance();
    // Forgets the process's manager and its pools (the host's state reset).
    static void ResetInstance();

    std::unordered_map<std::string, PoolPtr> pools;
    PoolPtr defaultPool;

    // The pool named "Pool", made on first use and then kept.
    PoolPtr Pool();
    // The named pool, made when missing.
    PoolPtr MakePool(const std::string& poolName);
    // The named pool, or none.
    [[nodiscard]] PoolPtr GetPool(const std::string& poolName) const;

    void ClearGroup(const std::string& poolName, const Engine::Ref<Engine::Object>& templateObject,
                    bool clearWorkList);
    void ClearPoolGroup(const std::string& poolName, const Engine::Ref<Engine::GameObject>& templateObject,
                        bool clearWorkList);
    // Drops the pool's name when it does not exist or every one of its groups could be cleared.
    void ClearPool(const std::string& poolName, bool clearWorkList);

    Engine::Transform* WorkAnchor();
    Engine::Transform* IdleAnchor();

private:
    // Remakes "PoolManager" with "Work" and "Idle" when its scene took it away.
    void EnsureAnchors();

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::Transform> workAnchor;
    Engine::Ref<Engine::Transform> idleAnchor;
};

}  // namespace Modules::General::Pool
