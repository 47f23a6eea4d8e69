/*
 * Reuses objects made from a template instead of destroying them after each use. A pool maps a
 * template's instance id to a group and a target's id to its unit, and the group moves units
 * between its idle and work lists. Handing back runs from the target's id to the unit and on to
 * its group. Shared pointers lead down from pool to unit and weak ones lead back up, so no cycle
 * keeps a pool alive. A unit's mark and its share of the pool's count are added and removed
 * together.
 */
#include "host/misc/Pool.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "host/misc/PoolManager.h"

namespace Modules::General::Pool {

void PoolUnit::Restore() {
    if (auto group = parentList.lock()) {
        group->RestoreUnit(*this);
    }
}

Engine::GameObject* PoolUnit::SceneObject() const {
    Engine::Object* object = target.Get();
    if (auto* sceneObject = dynamic_cast<Engine::GameObject*>(object)) {
        return sceneObject;
    }
    if (auto* component = dynamic_cast<Engine::Component*>(object)) {
        return &component->gameObject();
    }
    return nullptr;
}

void UnitGroup::SetTemplate(const Engine::Ref<Engine::Object>& newTemplate) {
    if (template_.WasSet()) {
        Engine::Log::Error("You can't reset the template!");
        return;
    }
    Engine::Object* object = newTemplate.Get();
    if (object == nullptr) {
        return;
    }
    // A component is reduced to its scene object because copies are made of the whole object; the
    // asked component is then looked up on each copy.
    if (auto* component = dynamic_cast<Engine::Component*>(object)) {
        template_ = Engine::RefTo(&component->gameObject());
    } else if (auto* sceneObject = dynamic_cast<Engine::GameObject*>(object)) {
        template_ = Engine::RefTo(sceneObject);
    }
}

void UnitGroup::Adopt(const std::shared_ptr<PoolUnit>& unit) {
    unit->parentList = weak_from_this();
    unit->State = PoolUnitStateType::Idle;
    // The id is stored because a destroyed target can no longer be asked for it, and removing the
    // mark still needs it. The target must therefore be set before this call.
    unit->targetId = unit->target.Lock()->GetInstanceID();
    if (auto owner = pool.lock()) {
        ++owner->createdCount;
        owner->MarkUnit(unit->targetId, unit);
    }
}

void UnitGroup::ParentUnder(PoolUnit& unit, bool work) const {
    Engine::GameObject* sceneObject = unit.SceneObject();
    auto owner = pool.lock();
    auto manager = owner ? owner->poolManager.lock() : nullptr;
    // Plain targets have no scene object and stay where they are, as does everything once the pool
    // or its manager is gone.
    if (sceneObject != nullptr && manager) {
        sceneObject->transform().SetParent(work ? manager->WorkAnchor() : manager->IdleAnchor(), true);
    }
}

// Leaves the unit in its list; the caller removes it. Touching only the marks and the count makes
// this usable while a list is being erased from.
void UnitGroup::Forget(PoolUnit& unit) {
    if (auto owner = pool.lock()) {
        owner->UnmarkUnit(unit.targetId);
        --owner->createdCount;
    }
    unit.parentList.reset();
}

void UnitGroup::DropLost() {
    for (auto* list : {&idleList, &workList}) {
        std::erase_if(*list, [this](const std::shared_ptr<PoolUnit>& unit) {
            if (!unit->IsLost()) {
                return false;
            }
            Forget(*unit);
            return true;
        });
    }
}

void UnitGroup::RestoreUnit(PoolUnit& unit) {
    if (unit.State != PoolUnitStateType::Work) {
        return;
    }
    const auto found = std::find_if(workList.begin(), workList.end(),
                                    [&unit](const std::shared_ptr<PoolUnit>& held) { return held.get() == &unit; });
    if (found == workList.end()) {
        return;
    }
    // This copy keeps the unit alive: erasing the list entry, and then the mark for a lost unit,
    // can release the other shared pointers to it.
    const std::shared_ptr<PoolUnit> held = *found;
    workList.erase(found);
    if (held->IsLost()) {
        held->State = PoolUnitStateType::None;
        Forget(*held);
        return;
    }
    // Returned units join the end and are taken from the front, so the longest idle one is reused
    // first. The state turns Idle before the components run, so a component that hands the same
    // unit back again is stopped by the check at the top.
    idleList.push_back(held);
    held->State = PoolUnitStateType::Idle;
    if (Engine::GameObject* sceneObject = held->SceneObject()) {
        if (restoreComponents) {
            for (const auto& restorable : sceneObject->GetComponents<IPoolRestorable>()) {
                if (restorable) {
                    restorable->Restore();
                }
            }
        }
        ParentUnder(*held, false);
    }
}

void UnitGroup::DestroyList(std::vector<std::shared_ptr<PoolUnit>>& list) {
    while (!list.empty()) {
        const std::shared_ptr<PoolUnit> unit = list.back();
        // The mark goes before the object is destroyed, so the pool no longer finds a unit that is
        // on its way out.
        if (auto owner = pool.lock()) {
            owner->UnmarkUnit(unit->targetId);
        }
        if (Engine::GameObject* sceneObject = unit->SceneObject()) {
            Engine::Destroy(sceneObject);
        }
        if (auto owner = pool.lock()) {
            --owner->createdCount;
        }
        unit->parentList.reset();
        unit->State = PoolUnitStateType::None;
        list.pop_back();
    }
}

bool UnitGroup::Clear(bool clearWorkList) {
    // Lost units go first so they don't count as work. With two units at work, one of them lost,
    // clearing only the idle list leaves one and returns false; if both were lost it returns true.
    DropLost();
    DestroyList(idleList);
    if (clearWorkList) {
        DestroyList(workList);
    }
    return workList.empty();
}

int32_t Pool::GetInstanceId(const Engine::Ref<Engine::Object>& templateObject) {
    const auto object = templateObject.Lock();
    if (!object) {
        throw Engine::ArgumentNullException("template");
    }
    return object->GetInstanceID();
}

std::shared_ptr<UnitGroup> Pool::GetUnitGroup(const Engine::Ref<Engine::Object>& templateObject) {
    const int32_t key = GetInstanceId(templateObject);
    if (const auto found = poolCache.find(key); found != poolCache.end()) {
        return found->second;
    }
    // The group keeps a weak pointer to this pool, so the pool itself must be owned by a shared
    // pointer.
    auto group = std::make_shared<UnitGroup>(std::static_pointer_cast<Pool>(shared_from_this()));
    group->SetTemplate(templateObject);
    group->restoreComponents = restoreComponentsByDefault;
    poolCache.emplace(key, group);
    return group;
}

void Pool::SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups) {
    restoreComponentsByDefault = value;
    if (applyForAlreadyCreatedGroups) {
        for (auto& [key, group] : poolCache) {
            group->restoreComponents = value;
        }
    }
}

void Pool::SetRestoreComponentsForObject(const Engine::Ref<Engine::Object>& templateObject, bool value) {
    GetUnitGroup(templateObject)->restoreComponents = value;
}

bool Pool::Restore(const Engine::Object* target) {
    if (target == nullptr) {
        return false;
    }
    // The mark is the id of the exact target. A unit taken as a component is found by that
    // component, not by its scene object.
    const auto found = unitGroupMark.find(target->GetInstanceID());
    if (found == unitGroupMark.end()) {
        return false;
    }
    // Copied out of the map because restoring a lost unit erases this very entry.
    const std::shared_ptr<PoolUnit> unit = found->second;
    unit->Restore();
    return true;
}

void Pool::ClearGroup(const Engine::Ref<Engine::Object>& templateObject, bool clearWorkList) {
    const auto found = poolCache.find(GetInstanceId(templateObject));
    // A group with units still at work stays, so they have a group to return to.
    if (found != poolCache.end() && found->second->Clear(clearWorkList)) {
        poolCache.erase(found);
    }
}

bool Pool::Clear(bool clearWorkList) {
    // Walking a copy of the keys keeps the loop independent of the groups erased on the way.
    std::vector<int32_t> keys;
    keys.reserve(poolCache.size());
    for (const auto& [key, group] : poolCache) {
        keys.push_back(key);
    }
    for (const int32_t key : keys) {
        const auto found = poolCache.find(key);
        if (found != poolCache.end() && found->second->Clear(clearWorkList)) {
            poolCache.erase(found);
        }
    }
    return poolCache.empty();
}

void Pool::MarkUnit(int32_t targetId, std::shared_ptr<PoolUnit> holder) {
    unitGroupMark.insert_or_assign(targetId, std::move(holder));
}

void Pool::UnmarkUnit(int32_t targetId) {
    unitGroupMark.erase(targetId);
}

}  // namespace Modules::General::Pool
