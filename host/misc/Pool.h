#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace Modules::General::Pool {

class Pool;
class PoolManager;
class UnitGroup;

enum class PoolUnitStateType : int32_t { None = 0, Idle = 1, Work = 2 };

// Implemented by components that put themselves back in shape when their object returns to a pool.
class IPoolRestorable : public virtual Engine::Object {
public:
    virtual void Restore() = 0;
};

// Declared for pooled components that respawn; the pool itself never calls it.
class IPoolRespawnable : public virtual Engine::Object {
public:
    virtual void Respawn() = 0;
};

// What a pool hands out for T: a reference for scene objects and components, which their scene owns,
// and a shared pointer for plain objects, which the pool owns while it keeps them.
template <class T>
using PooledPtr = std::conditional_t<std::is_base_of_v<Engine::GameObject, T> || std::is_base_of_v<Engine::Component, T>,
                                     Engine::Ref<T>, std::shared_ptr<T>>;

// One pooled thing and where it is.
class PoolUnit {
public:
    // The pooled scene object, component or plain object.
    Engine::Ref<Engine::Object> target;
    // Keeps a plain target alive; scene targets belong to their scene.
    std::shared_ptr<Engine::Object> ownedTarget;
    int32_t targetId = 0;
    std::weak_ptr<UnitGroup> parentList;
    PoolUnitStateType State = PoolUnitStateType::Idle;

    // Hands the unit back to its group; nothing when it has none.
    void Restore();

    // The scene object of a scene target, or none (a plain target, or one that was destroyed).
    [[nodiscard]] Engine::GameObject* SceneObject() const;
    // A scene target whose object was destroyed, for instance by a scene load: the unit is lost.
    [[nodiscard]] bool IsLost() const { return ownedTarget == nullptr && !target; }
};

// The units made from one template: the idle ones, longest idle first, and those at work.
class UnitGroup : public std::enable_shared_from_this<UnitGroup> {
public:
    explicit UnitGroup(const std::shared_ptr<Pool>& pool) : pool(pool) {}

    std::weak_ptr<Pool> pool;
    std::vector<std::shared_ptr<PoolUnit>> idleList;
    std::vector<std::shared_ptr<PoolUnit>> workList;
    // The scene object copies are made from; set once.
    Engine::Ref<Engine::GameObject> template_;
    bool restoreComponents = true;

    // A component gives its object; a scene object is kept; anything else leaves the template unset. A
    // second template is refused with an error log.
    void SetTemplate(const Engine::Ref<Engine::Object>& newTemplate);

    // The longest idle unit, or a new one, now at work under the manager's "Work" anchor. None when no
    // unit can be made (no template for a scene type), or when the target is not a T. Units whose scene
    // object was destroyed since (a scene load takes the pool's anchors with it) are dropped first, so a
    // destroyed object is never handed out.
    template <class T>
    PooledPtr<T> TakeUnit();

    // A unit at work goes back to the idle list, its restorable components restored and its object moved
    // under the inactive "Idle" anchor. Idle units are left alone; a lost unit is dropped.
    void RestoreUnit(PoolUnit& unit);

    // Destroys the idle units, and with clearWorkList those at work too; true when none is left at work.
    bool Clear(bool clearWorkList);

private:
    template <class T>
    std::shared_ptr<PoolUnit> CreateUnit();
    void Adopt(const std::shared_ptr<PoolUnit>& unit);
    void ParentUnder(PoolUnit& unit, bool work) const;
    // Forgets the units whose scene object is gone.
    void DropLost();
    void Forget(PoolUnit& unit);
    void DestroyList(std::vector<std::shared_ptr<PoolUnit>>& list);
};

// Named collection of unit groups, one per template. Main thread only.
class Pool : public Engine::Object {
public:
    explicit Pool(std::weak_ptr<PoolManager> poolManager) : poolManager(std::move(poolManager)) {}

    std::weak_ptr<PoolManager> poolManager;
    std::unordered_map<int32_t, std::shared_ptr<UnitGroup>> poolCache;
    std::unordered_map<int32_t, std::shared_ptr<PoolUnit>> unitGroupMark;
    bool restoreComponentsByDefault = true;

    // Units alive that this pool made.
    [[nodiscard]] int32_t CreatedCount() const { return createdCount; }

    template <class T>
    PooledPtr<T> TakeObject(const Engine::Ref<Engine::Object>& templateObject) {
        return GetUnitGroup(templateObject)->template TakeUnit<T>();
    }
    Engine::Ref<Engine::GameObject> TakeSceneObject(const Engine::Ref<Engine::Object>& templateObject) {
        return TakeObject<Engine::GameObject>(templateObject);
    }

    // The template's group, made on first use. A template given as an object and as one of its
    // components makes two groups. A template that was never set throws ArgumentNullException.
    std::shared_ptr<UnitGroup> GetUnitGroup(const Engine::Ref<Engine::Object>& templateObject);
    [[nodiscard]] static int32_t GetInstanceId(const Engine::Ref<Engine::Object>& templateObject);

    void SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups);
    void SetRestoreComponentsForObject(const Engine::Ref<Engine::Object>& templateObject, bool value);

    // Hands a pooled target back to its group: true when it is one of this pool's targets.
    bool Restore(const Engine::Object* target);
    template <class U>
    bool Restore(const Engine::Ref<U>& target) {
        return Restore(static_cast<const Engine::Object*>(target.Lock().get()));
    }
    template <class U>
    bool Restore(const std::shared_ptr<U>& target) {
        return Restore(static_cast<const Engine::Object*>(target.get()));
    }

    void ClearGroup(const Engine::Ref<Engine::Object>& templateObject, bool clearWorkList);
    // Clears every group and removes those with nothing left at work; true when every group went.
    bool Clear(bool clearWorkList);

    void MarkUnit(int32_t targetId, std::shared_ptr<PoolUnit> holder);
    void UnmarkUnit(int32_t targetId);

private:
    friend class UnitGroup;
    int32_t createdCount = 0;
};

template <class T>
std::shared_ptr<PoolUnit> UnitGroup::CreateUnit() {
    auto unit = std::make_shared<PoolUnit>();
    if constexpr (std::is_base_of_v<Engine::GameObject, T> || std::is_base_of_v<Engine::Component, T>) {
        if (!template_) {
            return nullptr;
        }
        Engine::Ref<Engine::GameObject> copy = Engine::Instantiate(template_);
        if (!copy) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Engine::GameObject, T>) {
            unit->target = copy;
        } else {
            Engine::Ref<T> component = copy->template GetComponent<T>();
            if (!component) {
                // A copy without the asked component would be a unit nobody can take.
                Engine::Destroy(copy);
                return nullptr;
            }
            unit->target = component;
        }
    } else {
        static_assert(std::is_base_of_v<Engine::Object, T> && std::is_default_constructible_v<T>,
                      "a plain pooled type derives from Engine::Object and has a parameterless constructor");
        auto plain = std::make_shared<T>();
        unit->ownedTarget = plain;
        unit->target = Engine::Ref<Engine::Object>(std::static_pointer_cast<Engine::Object>(plain));
    }
    Adopt(unit);
    return unit;
}

template <class T>
PooledPtr<T> UnitGroup::TakeUnit() {
    DropLost();
    std::shared_ptr<PoolUnit> unit;
    if (idleList.empty()) {
        unit = CreateUnit<T>();
        if (!unit) {
            return {};
        }
    } else {
        unit = idleList.front();
        idleList.erase(idleList.begin());
    }
    workList.push_back(unit);
    unit->State = PoolUnitStateType::Work;
    ParentUnder(*unit, true);
    if constexpr (std::is_same_v<PooledPtr<T>, Engine::Ref<T>>) {
        return Engine::Ref<T>::Cast(unit->target);
    } else {
        return std::dynamic_pointer_cast<T>(unit->ownedTarget);
    }
}

}  // namespace Modules::General::Pool
