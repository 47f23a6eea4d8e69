/*
 * Tests two object pools and a reference type that notices recycling. The newer pool, reached
 * through PoolManager, groups its units by template, moves them between a "Work" and an "Idle"
 * parent, and hands idle units out oldest first. The legacy pool in Obsolete keeps a stack,
 * switches the objects themselves off and sends callbacks. The tests share a prefab made in SetUp,
 * whose Cream component counts restores. Destroy requests take effect when a frame runs, so some
 * tests run one before they check that an object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneRuntime.h"
#include "host/misc/ObjectPool.h"
#include "host/misc/Pool.h"
#include "host/misc/PoolManager.h"
#include "host/misc/PoolableReference.h"
#include "tests/host/HostTestSupport.h"

namespace PoolTest {

using Engine::GameObject;
using Engine::Ref;
using Modules::General::Pool::IPoolRestorable;
using Modules::General::Pool::PoolableObject;
using Modules::General::Pool::PoolableReference;
using Modules::General::Pool::PoolManager;
using Modules::General::Pool::PoolUnitStateType;
namespace Obsolete = Modules::General::Obsolete;

// The list lives as long as the process, so the fixture empties it before each test.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A pooled component that counts how often it was put back in shape.
class Cream : public Engine::Behaviour, public IPoolRestorable {
public:
    int32_t restores = 0;
    void Restore() override { ++restores; }
};

// Records the legacy pool's callbacks under its object's name.
class Callbacks : public Engine::Behaviour, public Obsolete::IPoolCallback {
public:
    void OnCreateFromPool() override { Events().push_back(gameObject().name() + ":create"); }
    void OnReturnToPool() override { Events().push_back(gameObject().name() + ":return"); }
    void OnPop() override { Events().push_back(gameObject().name() + ":pop"); }
    void OnPush() override { Events().push_back(gameObject().name() + ":push"); }
};

// A plain pooled object.
class Recipe : public Engine::Object {
public:
    int32_t uses = 0;
};

// Describes both components to the type registry, with base, pool interface and constructor. It
// has to run before the fixture adds a Cream to the prefab.
void RegisterTestTypes() {
    Engine::TypeRegistry::Register<Cream>("PoolTest", "Cream", "HostTests")
        .Base<Engine::Behaviour>()
        .Interface<IPoolRestorable>()
        .Constructor<>()
        .Field("restores", &Cream::restores);
    Engine::TypeRegistry::Register<Callbacks>("PoolTest", "Callbacks", "HostTests")
        .Base<Engine::Behaviour>()
        .Interface<Obsolete::IPoolCallback>()
        .Constructor<>();
}

class Pools : public HostTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterTestTypes();
        Events().clear();
        prefab = GameObject::Create("Swirl");
        prefab->AddComponent<Cream>();
        // One test unloads the first scene and then takes from this prefab again, so the prefab
        // must outlive its scene.
        Engine::DontDestroyOnLoad(prefab);
    }

    static Engine::Transform* ParentOf(const Ref<GameObject>& object) { return object->transform().parent(); }

    Ref<GameObject> prefab;
};

TEST_F(Pools, ARestoredObjectComesBackOnTheNextTakeWithoutANewCopy) {
    auto pool = PoolManager::Instance().Pool();
    Ref<GameObject> first = pool->TakeSceneObject(prefab);
    ASSERT_TRUE(first);
    EXPECT_EQ(ParentOf(first), PoolManager::Instance().WorkAnchor());
    EXPECT_EQ(ParentOf(first)->gameObject().name(), "Work");
    EXPECT_TRUE(first->activeInHierarchy());

    EXPECT_TRUE(pool->Restore(first));
    EXPECT_EQ(ParentOf(first)->gameObject().name(), "Idle");
    // The object's own flag stays on. It is hidden because its "Idle" parent is inactive, so
    // taking it again means moving it back under "Work".
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(first->activeInHierarchy());
    EXPECT_EQ(first->GetComponent<Cream>()->restores, 1);

    Ref<GameObject> again = pool->TakeSceneObject(prefab);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeInHierarchy());
    // Counts copies made, not takes: two takes, one copy.
    EXPECT_EQ(pool->CreatedCount(), 1);
    EXPECT_EQ(PoolManager::Instance().Pool(), pool);
}

TEST_F(Pools, IdleUnitsAreHandedOutInTheOrderTheyBecameIdle) {
    auto pool = PoolManager::Instance().MakePool("swirls");
    Ref<GameObject> a = pool->TakeSceneObject(prefab);
    Ref<GameObject> b = pool->TakeSceneObject(prefab);
    // b goes back before a, so b must come out first, although a was created first.
    pool->Restore(b);
    pool->Restore(a);
    EXPECT_EQ(pool->TakeSceneObject(prefab), b);
    EXPECT_EQ(pool->TakeSceneObject(prefab), a);
    EXPECT_EQ(pool->CreatedCount(), 2);
}

TEST_F(Pools, RestoringTwiceOrSomethingForeignChangesNothing) {
    auto pool = PoolManager::Instance().Pool();
    Ref<GameObject> taken = pool->TakeSceneObject(prefab);
    // The prefab is the group's template, not one of its units, so the pool does not accept it.
    EXPECT_FALSE(pool->Restore(prefab));
    EXPECT_FALSE(pool->Restore(static_cast<const Engine::Object*>(nullptr)));
    EXPECT_TRUE(pool->Restore(taken));
    EXPECT_TRUE(pool->Restore(taken));  // still one of its targets, but idle: nothing runs again
    EXPECT_EQ(taken->GetComponent<Cream>()->restores, 1);
    // A second entry for the same object would let two later takes share it.
    EXPECT_EQ(pool->GetUnitGroup(prefab)->idleList.size(), 1u);
}

TEST_F(Pools, ComponentsRestoreOnlyWhereTheGroupAsksForIt) {
    auto pool = PoolManager::Instance().Pool();
    // Set before the first take. Restore still makes the unit idle but leaves its components
    // alone, so the counter stays at 0.
    pool->SetRestoreComponentsForObject(prefab, false);
    Ref<GameObject> quiet = pool->TakeSceneObject(prefab);
    pool->Restore(quiet);
    EXPECT_EQ(quiet->GetComponent<Cream>()->restores, 0);

    Ref<GameObject> other = GameObject::Create("Other");
    Engine::DontDestroyOnLoad(other);
    // The group for "Other" does not exist yet and takes the default of false when it is made. The
    // next call passes true as its second argument and also reaches the existing prefab group,
    // whose flag was false until then.
    pool->SetRestoreComponentsByDefault(false, false);
    EXPECT_FALSE(pool->GetUnitGroup(other)->restoreComponents);
    pool->SetRestoreComponentsByDefault(true, true);
    EXPECT_TRUE(pool->GetUnitGroup(prefab)->restoreComponents);
}

TEST_F(Pools, ComponentAndPlainTargetsHaveGroupsOfTheirOwn) {
    auto pool = PoolManager::Instance().Pool();
    // The result is the Cream on a new copy, so its game object differs from the prefab.
    Ref<Cream> cream = pool->TakeObject<Cream>(prefab->GetComponent<Cream>());
    ASSERT_TRUE(cream);
    EXPECT_NE(&cream->gameObject(), prefab.Get());
    Ref<GameObject> object = pool->TakeSceneObject(prefab);
    EXPECT_NE(object.Get(), &cream->gameObject());  // the object and its component key two groups
    EXPECT_EQ(pool->poolCache.size(), 2u);

    Ref<GameObject> noCream = GameObject::Create("Plain");
    Engine::DontDestroyOnLoad(noCream);
    EXPECT_FALSE(pool->TakeObject<Cream>(noCream));  // a copy without the component is no unit
    // Still 2, one for each group above: the failed take must not count.
    EXPECT_EQ(pool->CreatedCount(), 2);

    // The same object that yielded no Cream serves here as the key for Recipe units. A Recipe is
    // no game object, and the pool hands back the same instance after Restore.
    std::shared_ptr<Recipe> recipe = pool->TakeObject<Recipe>(noCream);
    ASSERT_TRUE(recipe);
    recipe->uses = 3;
    EXPECT_TRUE(pool->Restore(recipe));
    EXPECT_EQ(pool->TakeObject<Recipe>(noCream), recipe);
    EXPECT_EQ(pool->CreatedCount(), 3);
}

TEST_F(Pools, ClearKeepsGroupsWithWorkAndDropsTheRest) {
    auto& manager = PoolManager::Instance();
    auto pool = manager.MakePool("swirls");
    Ref<GameObject> idle = pool->TakeSceneObject(prefab);
    Ref<GameObject> working = pool->TakeSceneObject(prefab);
    pool->Restore(idle);

    // With false, working units are spared: of two copies the idle one goes and the working one
    // stays, so the count drops to 1 and the pool keeps its name.
    manager.ClearPool("swirls", false);
    EXPECT_EQ(manager.GetPool("swirls"), pool);
    EXPECT_EQ(pool->poolCache.size(), 1u);
    EXPECT_EQ(pool->CreatedCount(), 1);
    // The idle copy is destroyed with the frame, so its reference turns empty only after this.
    Engine::SceneRuntime::RunFrame();
    EXPECT_FALSE(idle);
    EXPECT_TRUE(working);

    // With its last unit idle, nothing holds the group any more. The clear then removes the group
    // and also the pool's name from the manager. The local pointer keeps the pool readable for the
    // checks.
    pool->Restore(working);
    manager.ClearPool("swirls", false);
    EXPECT_EQ(manager.GetPool("swirls"), nullptr);
    EXPECT_EQ(pool->CreatedCount(), 0);
    EXPECT_TRUE(pool->unitGroupMark.empty());
    manager.ClearPool("never made", false);  // a missing name is simply absent

    auto again = manager.MakePool("again");
    Ref<GameObject> busy = again->TakeSceneObject(prefab);
    // The result tells whether the pool was emptied: false leaves the busy unit in place, true
    // takes it as well.
    EXPECT_FALSE(again->Clear(false));
    EXPECT_TRUE(again->Clear(true));
    Engine::SceneRuntime::RunFrame();
    EXPECT_FALSE(busy);
}

TEST_F(Pools, AGroupKeepsItsFirstTemplate) {
    auto pool = PoolManager::Instance().Pool();
    auto group = pool->GetUnitGroup(prefab);
    Ref<GameObject> other = GameObject::Create("Other");
    Engine::LogCapture log;
    group->SetTemplate(other);
    EXPECT_TRUE(log.Contains("You can't reset the template!", Engine::LogLevel::Error));
    EXPECT_EQ(group->template_, prefab);
    // An empty template cannot key a group, so asking for one throws.
    EXPECT_THROW(pool->GetUnitGroup(Ref<GameObject>()), Engine::ArgumentNullException);
}

TEST_F(Pools, AfterASceneLoadThePoolRebuildsWhatTheSceneTookAway) {
    auto pool = PoolManager::Instance().Pool();
    Ref<GameObject> idle = pool->TakeSceneObject(prefab);
    Ref<GameObject> working = pool->TakeSceneObject(prefab);
    pool->Restore(idle);

    const Engine::Scene first = Engine::SceneRuntime::activeScene();
    // The new scene is made active before the old one is unloaded, so the pool's rebuilt parents
    // have a scene to land in.
    const Engine::Scene next = Engine::SceneRuntime::CreateScene("Next");
    Engine::SceneRuntime::SetActiveScene(next);
    ASSERT_TRUE(Engine::SceneRuntime::UnloadScene(first));
    // No frame is needed here: unloading destroys the scene's objects at once. The rest of the
    // test makes sense only if both units are gone.
    ASSERT_FALSE(idle);
    ASSERT_FALSE(working);

    // The idle unit and the "Work" parent are both dead, so the take must pass over the one and
    // remake the other, in the new scene.
    Ref<GameObject> fresh = pool->TakeSceneObject(prefab);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(ParentOf(fresh), PoolManager::Instance().WorkAnchor());
    EXPECT_EQ(ParentOf(fresh)->gameObject().scene(), next);
    EXPECT_EQ(pool->CreatedCount(), 1);  // the lost units no longer count
    EXPECT_FALSE(pool->Restore(working));
    EXPECT_TRUE(pool->Restore(fresh));
    EXPECT_EQ(pool->TakeSceneObject(prefab), fresh);
}

TEST_F(Pools, LegacyPoolPopsTheLastPushedAndExtendsOnlyWhenAllowed) {
    Ref<GameObject> holder = GameObject::Create("Holder");
    Ref<Obsolete::ObjectPool> pool = holder->AddComponent<Obsolete::ObjectPool>();
    // Without autoExtend an empty pool returns an empty reference before the missing template
    // matters. With it, the pool needs a copy and throws, naming its holder.
    EXPECT_FALSE(pool->Pop());
    try {
        pool->autoExtend = true;
        pool->Pop();
        ADD_FAILURE() << "a pool without a template must throw";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Missing template in pool : Holder");
    }

    // Added before the first copy is made, so the pool's copies carry the callbacks.
    prefab->AddComponent<Callbacks>();
    pool->template_ = prefab;
    pool->autoExtend = false;
    EXPECT_FALSE(pool->Pop());
    pool->autoExtend = true;
    std::vector<std::string> seen;
    Ref<GameObject> a = pool->Pop([&](Ref<GameObject> go) { seen.push_back("pre " + go->name()); });
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "Swirl");
    EXPECT_EQ(seen, std::vector<std::string>{"pre Swirl"});
    EXPECT_EQ(Events(), (std::vector<std::string>{"Swirl:create", "Swirl:pop"}));
    // This link is how ReturnToPool further down finds the pool when given just the object.
    EXPECT_EQ(a->GetComponent<Obsolete::PoolableObjectInfo>()->poolReference, pool);

    Events().clear();
    pool->Push(a);
    // The return callback comes before the push callback. Unlike the newer pool, this one turns
    // the object's own active flag off.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Swirl:return", "Swirl:push"}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(a->GetComponent<Obsolete::PoolableObjectInfo>()->inPool);
    EXPECT_EQ(a->transform().position(), Obsolete::ObjectPool::GO_POOL_POSITION);
    EXPECT_EQ(ParentOf(a)->gameObject().name(), "PoolObjectsRoot");  // not started: no parent of its own
    EXPECT_EQ(pool->currentCount, 1);

    Engine::SceneRuntime::RunFrame();  // Start: the pool's own transform is the parent from now on
    Ref<GameObject> b = pool->Pop();
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->GetComponent<Obsolete::PoolableObjectInfo>()->inPool);
    Obsolete::ObjectPoolHelper::ReturnToPool(b);
    EXPECT_EQ(ParentOf(b), &holder->transform());
    EXPECT_EQ(pool->GetObjectsCount(), 1);
    // An object this pool did not make is refused with an exception instead of being parked.
    EXPECT_THROW(pool->Push(GameObject::Create("Stranger")), Engine::ArgumentException);
}

TEST_F(Pools, LegacyPoolSkipsParkedObjectsThatWereDestroyed) {
    Ref<GameObject> holder = GameObject::Create("Holder");
    Ref<Obsolete::ObjectPool> pool = holder->AddComponent<Obsolete::ObjectPool>();
    pool->template_ = prefab;
    // CreateNewObject makes a copy without parking it; Push does that. The newer copy ends on top
    // of the stack.
    Ref<GameObject> older = pool->CreateNewObject();
    Ref<GameObject> newer = pool->CreateNewObject();
    pool->Push(older);
    pool->Push(newer);
    // Destroyed at once, so a dead entry lies on top of the stack. Pop must drop it and go on to
    // the older copy.
    Engine::DestroyImmediate(newer);
    EXPECT_EQ(pool->Pop(), older);
    Engine::DestroyImmediate(older);
    pool->Push(pool->CreateNewObject());
    Engine::DestroyImmediate(pool->stack.back());
    EXPECT_FALSE(pool->Pop());  // nothing alive left and no extension allowed
}

TEST_F(Pools, LegacyHelperClonesThroughAPoolMadeOnDemand) {
    // With true, the copy comes from a pool that is made when none exists for the prefab. It is
    // named after the prefab, "Swirl" plus "Pool", and sits under the manager.
    Ref<GameObject> copy = Obsolete::ObjectPoolHelper::Clone(prefab, true);
    ASSERT_TRUE(copy);
    auto manager = Obsolete::PoolManager::Instance();
    Ref<Obsolete::ObjectPool> pool = manager->FindPool(prefab);
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->gameObject().name(), "SwirlPool");
    EXPECT_EQ(pool->transform().parent(), &manager->transform());
    // A pool made this way starts without parked objects, so it must be allowed to extend or the
    // first Clone would yield nothing.
    EXPECT_TRUE(pool->autoExtend);
    EXPECT_EQ(manager->PoolForObject(prefab), pool);

    Obsolete::ObjectPoolHelper::ReturnToPool(copy);
    EXPECT_EQ(Obsolete::ObjectPoolHelper::Clone(prefab, true), copy);

    // With false, the copy is made outside any pool and carries no pool information. ReturnToPool
    // then destroys it, which shows after the next frame.
    Ref<GameObject> loose = Obsolete::ObjectPoolHelper::Clone(GameObject::Create("Loose"), false);
    EXPECT_EQ(loose->name(), "Loose");
    EXPECT_FALSE(loose->GetComponent<Obsolete::PoolableObjectInfo>());
    Obsolete::ObjectPoolHelper::ReturnToPool(loose);
    Engine::SceneRuntime::RunFrame();
    EXPECT_FALSE(loose);

    manager->RemoveObjectPool(pool);
    EXPECT_FALSE(manager->FindPool(prefab));
    EXPECT_TRUE(manager->pools.empty());
}

TEST_F(Pools, PoolableReferenceTurnsNoneOnceItsObjectIsRecycled) {
    Ref<GameObject> object = GameObject::Create("Pooled");
    Ref<Cream> cream = object->AddComponent<Cream>();
    Ref<PoolableObject> poolable = object->AddComponent<PoolableObject>();
    // Marks the object as in use before a reference is made, since a reference holds for one use
    // of the object.
    poolable->OnTakenFromPool();

    PoolableReference<Cream> reference(cream);
    EXPECT_EQ(reference.Get(), cream);
    poolable->OnReturnedToPool();
    EXPECT_FALSE(reference.Get());
    poolable->OnTakenFromPool();
    EXPECT_FALSE(reference.Get());  // it reset itself: the new use is someone else's

    reference.Set(cream);
    EXPECT_EQ(reference.Get(), cream);
    // Get is not called between the return and the next take. The object is in use again by the
    // time it is asked, so a check of its current state would miss the change; the reference has
    // to tell one use from another.
    poolable->OnReturnedToPool();
    poolable->OnTakenFromPool();  // reused without the holder noticing
    EXPECT_FALSE(reference.Get());

    Ref<GameObject> plain = GameObject::Create("Plain");
    Ref<Cream> plainCream = plain->AddComponent<Cream>();
    Engine::LogCapture log;
    // The object has no PoolableObject, so its reuse cannot be followed. That is logged as an
    // error, but the reference still holds it.
    PoolableReference<Cream> strict(plainCream);
    EXPECT_TRUE(log.Contains("Object for PoolableReference must be poolable", Engine::LogLevel::Error));
    EXPECT_EQ(strict.Get(), plainCream);
    PoolableReference<Cream> lenient;
    lenient.Set(plainCream, true);
    EXPECT_EQ(lenient.Get(), plainCream);
    // No recycling takes place here: the reference must also turn empty when its object is
    // destroyed.
    Engine::DestroyImmediate(plain);
    EXPECT_FALSE(lenient.Get());
    lenient.Set(Ref<Cream>());
    EXPECT_FALSE(lenient.Get());
}

}  // namespace PoolTest
