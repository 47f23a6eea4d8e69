/*
 * Tests two kinds of singleton: settings loaded from an asset named after their type, and scene
 * behaviours that are created on first use. The fixture registers the types before each test; the
 * test then asks for instances, places or destroys objects, and compares the results with the
 * scene hierarchy and the captured log lines. What a singleton remembers belongs to its type and
 * lasts for the process, so tests do not share a behaviour type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneRuntime.h"
#include "framework/singletons/AssetSingleton.h"
#include "framework/singletons/EngineSingleton.h"
#include "framework/singletons/SingletonBehaviour.h"
#include "tests/framework/StartupTestSupport.h"

namespace SingletonTest {

using Engine::GameObject;
using Engine::LogLevel;
using Engine::Ref;
using Engine::SceneRuntime;
using Engine::TypeRegistry;
using Modules::General::AssetSingleton;
using Modules::General::EngineSingleton;
using Modules::General::ISingletonBehaviour;
using Modules::General::SingletonBehaviour;

// The default of 1 differs from the 4 stored in the asset, so the value tells whether the asset
// was really loaded.
class BakerySettings : public AssetSingleton<BakerySettings> {
public:
    int32_t ovens = 1;
};

// Has no asset to load, so its default of 3 is what the fallback must deliver.
class MissingSettings : public AssetSingleton<MissingSettings> {
public:
    int32_t retries = 3;
};

namespace First {
// Shares its simple name with the class in Second; the file name is built without the namespace,
// so both ask for the same resource.
class DualSettings : public AssetSingleton<DualSettings> {
public:
    std::string label = "default";
};
}  // namespace First

namespace Second {
class DualSettings : public AssetSingleton<DualSettings> {
public:
    std::string label = "default";
};
}  // namespace Second

// One singleton type per test: a type whose singleton ended stays ended for the whole process.
template <int N>
class Probe : public SingletonBehaviour<Probe<N>> {};

// Removes itself while it is being created, so the created object ends up without it.
class SelfRemoving : public SingletonBehaviour<SelfRemoving> {
protected:
    // The base runs first and the component then goes at once. A deferred destroy would leave it
    // in place when the creating code looks for it.
    void OnCreated() override {
        SingletonBehaviour::OnCreated();
        Engine::DestroyImmediate(this);
    }
};

class Ordinary : public SingletonBehaviour<Ordinary> {
public:
    // Answering false keeps the behaviour out of the singleton bookkeeping, both when it wakes and
    // when it is destroyed.
    [[nodiscard]] bool IsSingletonObject() const override { return false; }
};

// The "template" keywords are required because the type of the chained object depends on T.
template <class T>
void RegisterBehaviour(const std::string& name) {
    TypeRegistry::Register<T>("SingletonTest", name)
        .template Base<Engine::Behaviour>()
        .template Interface<ISingletonBehaviour>()
        .template Constructor<>();
}

// Expands to one registration per number, giving the names Probe0, Probe1 and so on that the
// expected log lines use.
template <int... N>
void RegisterProbes(std::integer_sequence<int, N...>) {
    (RegisterBehaviour<Probe<N>>("Probe" + std::to_string(N)), ...);
}

void RegisterTypes() {
    TypeRegistry::Register<BakerySettings>("SingletonTest", "BakerySettings")
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("ovens", &BakerySettings::ovens);
    TypeRegistry::Register<MissingSettings>("SingletonTest", "MissingSettings")
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("retries", &MissingSettings::retries);
    TypeRegistry::Register<First::DualSettings>("SingletonTest.First", "DualSettings")
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("label", &First::DualSettings::label);
    TypeRegistry::Register<Second::DualSettings>("SingletonTest.Second", "DualSettings")
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("label", &Second::DualSettings::label);
    // Covers Probe0 to Probe6. A test that needs another probe has to raise this number, or its
    // type stays unknown to the registry.
    RegisterProbes(std::make_integer_sequence<int, 7>());
    RegisterBehaviour<SelfRemoving>("SelfRemoving");
    RegisterBehaviour<Ordinary>("Ordinary");
}

class Singleton : public StartupTest::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        RegisterTypes();
    }

    // Every object of the loaded scenes with that name, inactive ones included.
    static int CountObjects(const std::string& name) {
        int count = 0;
        SceneRuntime::ForEachGameObject(true, [&](GameObject& object) {
            count += object.name() == name ? 1 : 0;
            // Returning false keeps the walk going; a count needs all the matches, not the first
            // one.
            return false;
        });
        return count;
    }

    template <class T>
    static Ref<T> Place(const std::string& name) {
        // Tests ask for the instance right after this call, so they rely on the component waking
        // inside AddComponent.
        return GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(Singleton, AssetSingletonLoadsTheAssetNamedAfterItsTypeOnce) {
    EXPECT_EQ(BakerySettings::FileName(), "BakerySettings");
    EXPECT_TRUE(BakerySettings::DoesInstanceExist());

    const auto settings = BakerySettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->ovens, 4);
    // The second call gives the same object, and the empty log shows that no fallback took place.
    EXPECT_EQ(BakerySettings::Instance(), settings);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Singleton, AssetSingletonFallsBackToADefaultInstanceWithAWarning) {
    // Asking whether the instance exists neither creates the default nor logs the warning.
    EXPECT_FALSE(MissingSettings::DoesInstanceExist());
    EXPECT_TRUE(lines.empty());

    const auto settings = MissingSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->retries, 3);
    EXPECT_EQ(Count(LogLevel::Warning, "No instance of MissingSettings found, using default values"), 1u);

    // The default instance is kept and from now on counts as existing, so the warning is logged
    // just once.
    EXPECT_TRUE(MissingSettings::DoesInstanceExist());
    EXPECT_EQ(MissingSettings::Instance(), settings);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(Singleton, AssetTypesOfTheSameSimpleNameShareOneResource) {
    EXPECT_EQ(First::DualSettings::FileName(), "DualSettings");
    EXPECT_EQ(Second::DualSettings::FileName(), "DualSettings");

    // The file holds the first type, so only that one loads it.
    EXPECT_EQ(First::DualSettings::Instance()->label, "from file");
    EXPECT_FALSE(Second::DualSettings::DoesInstanceExist());
    EXPECT_EQ(Second::DualSettings::Instance()->label, "default");
    // Both types would log the same text, since it holds the simple name; one line means that just
    // the second type fell back.
    EXPECT_EQ(Count(LogLevel::Warning, "No instance of DualSettings found, using default values"), 1u);
}

TEST_F(Singleton, FirstUseCreatesTheObjectUnderOnePersistentRoot) {
    // The root must be absent at the start for the test to show that first use creates it.
    ASSERT_EQ(CountObjects("AutoSingletons"), 0);

    const Ref<Probe<0>> first = Probe<0>::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject().name(), "Probe0");
    Engine::Transform* root = first->transform().parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject().name(), "AutoSingletons");
    EXPECT_EQ(root->parent(), nullptr);
    // Being in the persistent scene is what lets the root and its children outlive a scene load.
    EXPECT_EQ(root->gameObject().scene(), SceneRuntime::persistentScene());
    EXPECT_EQ(Count(LogLevel::Warning, "Create singleton : Probe0"), 1u);
    EXPECT_TRUE(Probe<0>::HasFoundInstance());
    EXPECT_EQ(Probe<0>::Instance(), first);

    const Ref<Probe<1>> second = Probe<1>::Instance();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->transform().parent(), root);
    EXPECT_EQ(CountObjects("AutoSingletons"), 1);
    // One creation warning for each of the two probes and nothing for the repeated Instance call.
    EXPECT_EQ(lines.size(), 2u);
}

// Placed objects keep their own names, so finding no object called "Probe2" proves that none was
// created automatically.
TEST_F(Singleton, TheFirstPlacedInstanceToWakeIsTheSingletonAndLaterOnesAreIgnored) {
    const Ref<Probe<2>> placed = Place<Probe<2>>("Placed");
    EXPECT_EQ(Probe<2>::InstanceIfExist(), placed);

    const Ref<Probe<2>> duplicate = Place<Probe<2>>("Duplicate");
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(Count(LogLevel::Warning, "More than one awake of SingletonBehaviour Probe2"), 1u);
    EXPECT_EQ(Probe<2>::Instance(), placed);
    EXPECT_EQ(CountObjects("Probe2"), 0);
}

TEST_F(Singleton, ADestroyedSingletonStaysGoneAcrossSceneLoads) {
    const Ref<Probe<3>> instance = Probe<3>::Instance();
    ASSERT_TRUE(instance);
    Engine::DestroyImmediate(&instance->gameObject());

    // Destroying the last awake instance ends the singleton: Instance must then return none and
    // not build a replacement.
    EXPECT_FALSE(Probe<3>::HasFoundInstance());
    EXPECT_FALSE(Probe<3>::Instance());
    EXPECT_FALSE(Probe<3>::InstanceIfExist());

    // The new scene becomes active before the old one is unloaded, so there is an active scene
    // throughout.
    const Engine::Scene next = SceneRuntime::CreateScene("Next");
    const Engine::Scene previous = SceneRuntime::activeScene();
    ASSERT_TRUE(SceneRuntime::SetActiveScene(next));
    ASSERT_TRUE(SceneRuntime::UnloadScene(previous));
    SceneRuntime::RunFrame();

    EXPECT_FALSE(Probe<3>::Instance());
    EXPECT_EQ(CountObjects("Probe3"), 0);
    // The single warning is from the first creation; neither the later calls nor the scene change
    // made another object.
    EXPECT_EQ(Count(LogLevel::Warning, "Create singleton : Probe3"), 1u);
}

// Differs from the Probe3 case because one instance is still awake after the destroy, so the
// singleton has not ended.
TEST_F(Singleton, LosingTheRegisteredInstanceWhileADuplicateLivesMakesAFurtherOne) {
    const Ref<Probe<4>> placed = Place<Probe<4>>("Placed");
    const Ref<Probe<4>> duplicate = Place<Probe<4>>("Duplicate");
    Engine::DestroyImmediate(&placed->gameObject());

    // The duplicate is still counted but was never registered.
    EXPECT_FALSE(Probe<4>::InstanceIfExist());
    const Ref<Probe<4>> created = Probe<4>::Instance();
    ASSERT_TRUE(created);
    EXPECT_NE(created, duplicate);
    EXPECT_EQ(created->transform().parent()->gameObject().name(), "AutoSingletons");
    // Two awake instances give the first warning, the destroy brings the count back to one, and
    // the created object makes it two again and gives the second.
    EXPECT_EQ(Count(LogLevel::Warning, "More than one awake of SingletonBehaviour Probe4"), 2u);
    EXPECT_EQ(Probe<4>::Instance(), created);
}

TEST_F(Singleton, InstanceIfExistNeverCreates) {
    EXPECT_FALSE(Probe<5>::InstanceIfExist());
    EXPECT_FALSE(Probe<5>::HasFoundInstance());
    EXPECT_EQ(CountObjects("Probe5"), 0);
    EXPECT_EQ(CountObjects("AutoSingletons"), 0);
    EXPECT_TRUE(lines.empty());

    // Asking without creating must not end the singleton, so first use still works afterwards.
    EXPECT_TRUE(Probe<5>::Instance());
}

TEST_F(Singleton, DestroysBeyondTheAwakeInstancesOnlyWarn) {
    // Calls the bookkeeping directly with no instance awake, which normal destruction of a counted
    // object would not do.
    EngineSingleton<Probe<6>>::InternalDestroy();
    EXPECT_EQ(Count(LogLevel::Warning, "More than one destroy of SingletonBehaviour Probe6"), 1u);

    // Nothing woke, so nothing ended: the singleton can still be made.
    EXPECT_TRUE(Probe<6>::Instance());
}

TEST_F(Singleton, ACreatedObjectWithoutItsComponentLogsAnErrorAndGivesNone) {
    EXPECT_FALSE(SelfRemoving::Instance());
    EXPECT_EQ(Count(LogLevel::Error, "Auto created object does not have component SelfRemoving"), 1u);
    // The failed creation must not leave the removed component registered.
    EXPECT_FALSE(SelfRemoving::HasFoundInstance());
}

TEST_F(Singleton, ABehaviourThatIsNoSingletonObjectIsNeitherRegisteredNorCounted) {
    const Ref<Ordinary> placed = Place<Ordinary>("Ordinary");
    EXPECT_FALSE(Ordinary::InstanceIfExist());
    Engine::DestroyImmediate(&placed->gameObject());
    // An unmatched destroy would have logged "More than one destroy", so the empty log shows that
    // the wake and the destroy were both left uncounted.
    EXPECT_TRUE(lines.empty());
}

}  // namespace SingletonTest
