/*
 * Pins down the state tree and the service that puts stored preferences behind it. The DataState
 * tests work on the tree alone: how a dotted path finds a value, which types may read it, and
 * which listeners are told. The service tests add an in-memory preference store, where a Get looks
 * in the tree first, falls back to the store, and keeps the result in the tree. A Set reaches the
 * store only when asked to mirror, and reading it back in a simulated new process shows that the
 * stored form is complete.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/FrameworkRegistration.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/initialization/InitializationStatus.h"
#include "framework/ioc/ServiceContainer.h"
#include "framework/ioc/ServiceDescriptorExtensions.h"
#include "framework/services/Services.h"
#include "framework/state/BoxedValue.h"
#include "framework/state/DataState.h"
#include "framework/state/DataStateService.h"
#include "framework/state/IDataStateService.h"
#include "framework/state/StateRegistration.h"
#include "tests/framework/FrameworkFixture.h"

using namespace Modules::General;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::PrefsValue;
using Modules::General::InitializationQueue::IInitializableService;
using Modules::General::ServicesInitialization::InitializationStatus;

namespace StateTest {

// A plain record for the store tests. Its equality is what decides whether a record read back
// matches the one that was set.
struct Topping {
    int32_t count = 0;
    std::string name;
    bool operator==(const Topping&) const = default;
};

// Two related classes and one unrelated, to tell a permitted read through a base from a refused
// one.
class Cream : public virtual Engine::Object {};
class WhippedCream : public Cream {};
class Nozzle : public virtual Engine::Object {};

void RegisterTypes() {
    RegisterFrameworkTypes();
    Modules::RegisterStateTypes();
    // The field names given here become the JSON keys, in this order, as in
    // {"count":2,"name":"Choco"}.
    Engine::TypeRegistry::Register<Topping>("StateTest", "Topping")
        .Field("count", &Topping::count)
        .Field("name", &Topping::name);
}

// Writes down the (old, new) pairs an int listener is told.
struct IntListener {
    std::vector<std::pair<int32_t, int32_t>> heard;
    // The callback keeps a pointer to this listener, so the listener must stay in place for as
    // long as values are set. A path that held nothing before is reported with an old value of 0.
    DataState::StateListener::Callback Callback() {
        return [this](const BoxedValue& oldValue, const BoxedValue& newValue) {
            heard.emplace_back(oldValue.Unbox<int32_t>(), newValue.Unbox<int32_t>());
        };
    }
};

}  // namespace StateTest

namespace {

using namespace StateTest;
using Heard = std::vector<std::pair<int32_t, int32_t>>;

TEST(DataState, ThePathsLastSegmentNamesAValueAndTheOthersNodes) {
    DataState state;
    state.Set<int32_t>("a.b", 1);
    // Empty segments count as names: this path goes through node "a" and a node with an empty name
    // to the value "b", apart from the "a.b" set above.
    state.Set<int32_t>("a..b", 2);
    state.Set<int32_t>("", 3);
    state.Set<int32_t>(".", 4);

    const struct {
        const char* path;
        bool found;
        int32_t value;
    } cases[] = {
        {"a.b", true, 1},    {"a.c", false, 0}, {"x.b", false, 0}, {"a", false, 0},
        {"a.b.c", false, 0}, {"a..b", true, 2}, {"", true, 3},     {".", true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts at -1 to show that a failed TryGet overwrites its output with 0 instead of
        // leaving it alone.
        int32_t value = -1;
        EXPECT_EQ(state.TryGet(c.path, value), c.found);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(state.Get<int32_t>(c.path), c.value);
    }
}

// A value and a node can share the name "a". Removing "a" takes both, and with the node goes
// everything below it, here "a.b".
TEST(DataState, RemovingAValueRemovesTheNodeOfItsName) {
    DataState both;
    both.Set<int32_t>("a", 1);
    both.Set<int32_t>("a.b", 2);
    both.Remove("a");
    int32_t value = 0;
    EXPECT_FALSE(both.TryGet("a", value));
    EXPECT_FALSE(both.TryGet("a.b", value));

    // Without a value under its name the node stays.
    DataState nodeOnly;
    nodeOnly.Set<int32_t>("a.b", 2);
    nodeOnly.Remove("a");
    nodeOnly.Remove("a.x");
    nodeOnly.Remove("q.b");
    EXPECT_EQ(nodeOnly.Get<int32_t>("a.b"), 2);
}

TEST(DataState, AValueReadsBackOnlyAsItsOwnType) {
    DataState state;
    state.Set<int32_t>("k", 1);
    IntListener listener;
    state.AddListener("k", listener.Callback());

    float asFloat = 0;
    EXPECT_THROW(state.TryGet("k", asFloat), Engine::InvalidCastException);
    EXPECT_THROW(state.Get<std::string>("k"), Engine::InvalidCastException);
    // An optional does not loosen the type check: an int32_t is not widened to an int64_t.
    EXPECT_THROW(state.Get<std::optional<int64_t>>("k"), Engine::InvalidCastException);
    // Setting another type reads the old value first, so nothing changes and nobody is told.
    EXPECT_THROW(state.Set<std::string>("k", "one"), Engine::InvalidCastException);
    EXPECT_EQ(state.Get<int32_t>("k"), 1);
    EXPECT_TRUE(listener.heard.empty());
    // An optional is held as its value.
    EXPECT_EQ(state.Get<std::optional<int32_t>>("k"), 1);
}

TEST(DataState, ObjectsReadBackAsTheirBasesAndNoneAsAnyEmptyType) {
    DataState state;
    const auto cream = std::make_shared<WhippedCream>();
    state.Set("cream", cream);
    // A null pointer is still a stored value: TryGet finds it, and its declared class Nozzle no
    // longer matters when it is read.
    state.Set("none", std::shared_ptr<Nozzle>());

    EXPECT_EQ(state.Get<std::shared_ptr<Cream>>("cream"), cream);
    EXPECT_EQ(state.Get<std::shared_ptr<Engine::Object>>("cream"), cream);
    EXPECT_THROW(state.Get<std::shared_ptr<Nozzle>>("cream"), Engine::InvalidCastException);

    // Filled beforehand, so the null check below proves that TryGet wrote to it.
    std::shared_ptr<Cream> empty = cream;
    EXPECT_TRUE(state.TryGet("none", empty));
    EXPECT_EQ(empty, nullptr);
    std::optional<std::string> text = "x";
    EXPECT_TRUE(state.TryGet("none", text));
    EXPECT_EQ(text, std::nullopt);
    // An int32_t has no empty form, so reading the null as one fails, with a different exception
    // from a plain type mismatch.
    EXPECT_THROW(state.Get<int32_t>("none"), Engine::InvalidOperationException);
}

TEST(DataState, ListenersHearEverySetOfTheirExactPath) {
    DataState state;
    IntListener exact, parent, child;
    state.AddListener("a.b", exact.Callback());
    state.AddListener("a", parent.Callback());
    state.AddListener("a.b.c", child.Callback());

    state.Set<int32_t>("a.b", 5);
    // Setting an equal value is announced too, giving the pair {5, 5}. The Remove that follows
    // tells nobody, so two pairs are all that is heard.
    state.Set<int32_t>("a.b", 5);
    state.Remove("a.b");

    EXPECT_EQ(exact.heard, (Heard{{0, 5}, {5, 5}}));
    EXPECT_TRUE(parent.heard.empty());
    EXPECT_TRUE(child.heard.empty());
}

TEST(DataState, RemovingAListenerRemovesTheFirstOneAddedForThePath) {
    DataState state;
    IntListener first, second;
    state.AddListener("p", first.Callback());
    state.AddListener("p", second.Callback());

    // Removal goes by path alone, with no way to name a listener, so the oldest one goes. A path
    // without listeners is accepted and nothing happens.
    state.RemoveListener("p");
    state.RemoveListener("unheard");
    state.Set<int32_t>("p", 1);

    EXPECT_TRUE(first.heard.empty());
    EXPECT_EQ(second.heard, (Heard{{0, 1}}));
}

TEST(DataState, AListenerRemovedDuringASetStillHearsThatSet) {
    DataState state;
    IntListener later;
    // Runs first because it was added first, and it removes the later listener in the middle of
    // the same announcement. That listener still hears {0, 1} but not the second set, so a Set
    // must not depend on the live list while it calls out.
    state.AddListener("p", [&state](const BoxedValue&, const BoxedValue&) { state.Stop("g"); });
    // Makes "g" the current group, so listeners added from here on belong to it, while the one
    // above stays in the default group.
    state.Listen("g");
    state.AddListener("p", later.Callback());

    state.Set<int32_t>("p", 1);
    state.Set<int32_t>("p", 2);

    EXPECT_EQ(later.heard, (Heard{{0, 1}}));
    EXPECT_EQ(state.GetListeners("p").size(), 1u);
}

TEST(DataState, StoppingAGroupRemovesExactlyItsListeners) {
    DataState state;
    IntListener before, inGroup, afterStop;
    state.AddListener("p", before.Callback());
    state.Listen("g");
    state.AddListener("p", inGroup.Callback());
    state.AddListener("q", inGroup.Callback());

    // Clears the group on both paths, "p" and "q", but leaves listeners of other groups on those
    // paths alone.
    state.Stop("g");
    state.AddListener("p", afterStop.Callback());
    state.Set<int32_t>("p", 1);
    state.Set<int32_t>("q", 1);

    EXPECT_EQ(before.heard, (Heard{{0, 1}}));
    EXPECT_TRUE(inGroup.heard.empty());
    EXPECT_EQ(afterStop.heard, (Heard{{0, 1}}));
    const auto listeners = state.GetListeners("p");
    ASSERT_EQ(listeners.size(), 2u);
    EXPECT_EQ(listeners[0].GroupName(), "default");
    // Stopping a group leaves it the current one.
    EXPECT_EQ(listeners[1].GroupName(), "g");
}

TEST(DataState, ALeafKeepsTheFirstChildOfAName) {
    const auto root = std::make_shared<DataState::StateLeaf>();
    const auto first = std::make_shared<DataState::StateLeaf>();
    first->Set<int32_t>("v", 1);
    root->AddLeaf("child", first);
    // The second leaf of the same name is ignored rather than replacing the first, so "child.v"
    // still reads 1 below.
    root->AddLeaf("child", std::make_shared<DataState::StateLeaf>());

    EXPECT_EQ(root->GetLeaf("child"), first);
    EXPECT_EQ(root->GetLeaf("other"), nullptr);
    EXPECT_EQ(root->Get<int32_t>("child.v"), 1);
}

// Each test gets its own store and service. Both members are built before SetUp runs, so the
// service already exists when the store is installed.
class DataStateServiceTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterTypes();
        Engine::PlayerPrefs::SetStore(store);
    }
    void TearDown() override {
        FrameworkFixture::TearDown();
        Engine::PlayerPrefs::SetStore(nullptr);
    }

    // The store as a new process finds it: what was flushed, read by a new service.
    std::shared_ptr<DataStateService> Restarted() {
        // Only flushed values survive the restart, so the save has to come first. The new service
        // starts with an empty tree and must get its values from the store.
        Engine::PlayerPrefs::Save();
        store->Restart();
        return std::make_shared<DataStateService>();
    }

    std::shared_ptr<Engine::MemoryPrefsStore> store = std::make_shared<Engine::MemoryPrefsStore>();
    std::shared_ptr<DataStateService> service = std::make_shared<DataStateService>();
};

TEST_F(DataStateServiceTest, AFirstGetReadsTheStoreOnceAndTellsTheListeners) {
    IntListener listener;
    service->AddListener("k", listener.Callback());

    // Nothing is stored, so the default 7 is returned, but it is also put in the tree and
    // announced as {0, 7}.
    EXPECT_EQ(service->Get<int32_t>("k", 7), 7);
    Engine::PlayerPrefs::SetInt("k", 3);
    // The 3 written straight to the store goes unnoticed, and so does the new default 9, because
    // the tree already holds 7.
    EXPECT_EQ(service->Get<int32_t>("k", 9), 7);

    EXPECT_EQ(listener.heard, (Heard{{0, 7}}));
    int32_t value = 0;
    EXPECT_TRUE(service->TryGet("k", value));
    EXPECT_EQ(value, 7);
}

// Unlike Get, TryGet does not fall back to the store, so the stored 3 is not found and the output
// is reset to 0.
TEST_F(DataStateServiceTest, TryGetAsksTheTreeOnly) {
    Engine::PlayerPrefs::SetInt("k", 3);
    int32_t value = -1;

    EXPECT_FALSE(service->TryGet("k", value));
    EXPECT_EQ(value, 0);
}

// A value set with writeToPrefs, the form the store holds then, and whether a new process reads it back.
struct StoredCase {
    const char* name;
    std::function<void(IDataStateService&)> set;
    PrefsValue stored;
    std::function<bool(IDataStateService&)> readsBack;
};

// In the tree this is a value inside a node, while the store uses the whole dotted path as one
// flat key.
constexpr std::string_view kPath = "saved.value";

// The other default must differ from the value. Were they equal, a read that found nothing in the
// store would return the default and pass unnoticed.
template <class T>
StoredCase Stored(const char* name, T value, T otherDefault, PrefsValue stored) {
    return {name, [value](IDataStateService& service) { service.Set(kPath, value, true); }, std::move(stored),
            [value, otherDefault](IDataStateService& service) {
                return service.Get(kPath, otherDefault) == value;
            }};
}

TEST_F(DataStateServiceTest, AMirroredValueIsStoredInItsFormWithoutAFlush) {
    // The text form of a date-time keeps its kind above the ticks: UTC adds 4611686018427387904,
    // which is 2 to the power 62, so 637450560000000000 becomes 5249136578427387904. An
    // unspecified kind adds nothing and is stored as the bare ticks.
    const DateTime newYear(637'450'560'000'000'000, DateTimeKind::Utc);
    const StoredCase cases[] = {
        Stored<int32_t>("int", 5, 0, int32_t{5}),
        Stored<float>("float", 1.5f, 0.0f, 1.5f),
        Stored<std::string>("string", "cream", "", std::string("cream")),
        Stored<std::optional<std::string>>("text that may be absent", "cream", std::nullopt,
                                           std::string("cream")),
        Stored<bool>("true", true, false, int32_t{1}),
        Stored<bool>("false", false, true, int32_t{0}),
        Stored<DateTime>("utc date-time", newYear, DateTime(), std::string("5249136578427387904")),
        Stored<DateTime>("unspecified date-time", DateTime(637'450'560'000'000'000), DateTime(),
                         std::string("637450560000000000")),
        Stored<Topping>("record", Topping{2, "Choco"}, Topping{},
                        std::string(R"({"count":2,"name":"Choco"})")),
        Stored<std::vector<int32_t>>("list", {1, 2}, {}, std::string("[1,2]")),
        Stored<double>("double", 0.5, 0.0, std::string("0.5")),
        Stored<int64_t>("long", 9'000'000'000, 0, std::string("9000000000")),
        Stored<std::optional<int32_t>>("absent optional", std::nullopt, 4, std::string("null")),
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same path, so each needs an empty store and an empty tree. A value
        // left by the case before would have another type and make the Set throw.
        store = std::make_shared<Engine::MemoryPrefsStore>();
        Engine::PlayerPrefs::SetStore(store);
        service = std::make_shared<DataStateService>();

        c.set(*service);

        // Stops the test here if the key is missing, since the next line dereferences the result
        // of find.
        ASSERT_TRUE(store->Image().contains(kPath));
        EXPECT_EQ(store->Image().find(kPath)->second, c.stored);
        // Has to be checked before Restarted, which saves and so flushes the store itself.
        EXPECT_EQ(store->FlushCount(), 0u);
        EXPECT_TRUE(c.readsBack(*Restarted()));
    }
}

TEST_F(DataStateServiceTest, AValueSetWithoutTheMirrorStaysInTheTree) {
    service->Set<bool>("k", true, false);

    // The default is false, so true can only come from the tree.
    EXPECT_TRUE(service->Get<bool>("k", false));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("k"));
}

TEST_F(DataStateServiceTest, StoredFormsReadBackByTheirRules) {
    Engine::PlayerPrefs::SetInt("two", 2);
    Engine::PlayerPrefs::SetString("empty", "");

    // A stored 2 counts as false, and the default true shows that the number was really read.
    // Empty text for a date-time, in contrast, yields the default.
    EXPECT_FALSE(service->Get<bool>("two", true));
    EXPECT_TRUE(service->Get<bool>("absent bool", true));
    EXPECT_EQ(service->Get<DateTime>("empty", DateTime(5)), DateTime(5));
    EXPECT_EQ(service->Get<Topping>("absent record", Topping{1, "Plain"}), (Topping{1, "Plain"}));
    EXPECT_EQ(service->Get<std::optional<std::string>>("absent text", std::nullopt), std::nullopt);
}

TEST_F(DataStateServiceTest, UnreadableStoredTextFailsTheFirstGetAndLeavesThePathOut) {
    using Read = std::function<void(IDataStateService&)>;
    const struct {
        const char* name;
        std::string text;
        Read get;
        // Tells two failures apart: text that cannot be parsed is a format error, while a number
        // that parses but has more ticks than a date-time allows is an argument error. The sample
        // 4611686018427387903 is 2 to the power 62 minus 1, the largest tick count that fits below
        // the kind bits.
        bool argumentError;
    } cases[] = {
        {"date-time that is no number", "soon", [](auto& s) { s.Get(kPath, DateTime()); }, false},
        {"date-time past the calendar", "4611686018427387903", [](auto& s) { s.Get(kPath, DateTime()); },
         true},
        {"record that is no JSON", R"({"name":)", [](auto& s) { s.Get(kPath, Topping{}); }, false},
        {"record of the wrong shape", R"({"name":5})", [](auto& s) { s.Get(kPath, Topping{}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service = std::make_shared<DataStateService>();
        Engine::PlayerPrefs::SetString(kPath, c.text);
        if (c.argumentError) {
            EXPECT_THROW(c.get(*service), Engine::ArgumentException);
        } else {
            EXPECT_THROW(c.get(*service), Engine::FormatException);
        }
        int32_t unused = 0;
        // Had the failed Get left a value of its own type behind, this read as int32_t would throw
        // instead of returning false.
        EXPECT_FALSE(service->TryGet(kPath, unused));
    }
}

// Absent text has no stored form, unlike the absent optional int above, which is written as
// "null". The Set fails as a whole: neither the tree nor the store keeps anything.
TEST_F(DataStateServiceTest, AnAbsentTextCannotBeMirrored) {
    EXPECT_THROW(service->Set(kPath, std::optional<std::string>(), true), Engine::ArgumentNullException);

    std::optional<std::string> value;
    EXPECT_FALSE(service->TryGet(kPath, value));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(kPath));
}

TEST_F(DataStateServiceTest, RemovingDeletesTheKeyAndTheValueQuietly) {
    IntListener listener;
    service->AddListener("k", listener.Callback());
    service->Set<int32_t>("k", 4, true);
    Engine::PlayerPrefs::Save();

    service->Remove("k");

    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("k"));
    // The one flush is the explicit Save above, so Remove deletes the key without flushing.
    EXPECT_EQ(store->FlushCount(), 1u);
    int32_t value = 0;
    EXPECT_FALSE(service->TryGet("k", value));
    // Only the Set was announced. This is checked before the next Get, which would announce the
    // default it puts in the tree.
    EXPECT_EQ(listener.heard, (Heard{{0, 4}}));
    // The next read goes to the store again, which has nothing now.
    EXPECT_EQ(service->Get<int32_t>("k", 8), 8);
}

TEST_F(DataStateServiceTest, ServiceListenersAreRemovedFirstAddedFirst) {
    IntListener first, second;
    service->AddListener("k", first.Callback());
    service->AddListener("k", second.Callback());

    service->RemoveListener("k");
    service->Set<int32_t>("k", 1, false);

    EXPECT_TRUE(first.heard.empty());
    EXPECT_EQ(second.heard, (Heard{{0, 1}}));
}

TEST_F(DataStateServiceTest, StartingCachesTheServiceUnlessTheContainerHoldsOneAndCompletesAtOnce) {
    int completed = 0;
    int errors = 0;
    const Engine::Action<> onComplete = [&completed] { ++completed; };
    // Counts failures; it must stay at zero, as both starts below are expected to complete.
    const Engine::Action<std::shared_ptr<IInitializableService>, InitializationStatus> onError =
        [&errors](std::shared_ptr<IInitializableService>, InitializationStatus) { ++errors; };

    const auto empty = std::make_shared<Modules::Tessel::Ioc::ServiceContainer>();
    service->InitializeService(*empty, onComplete, onError);
    // The container has no such service, so the one being started becomes the shared instance.
    EXPECT_EQ(DataStateService::Instance(), service);

    const auto holding = std::make_shared<Modules::Tessel::Ioc::ServiceContainer>();
    Modules::Tessel::Ioc::ServiceDescriptorExtensions::AddSingletonService<DataStateService,
                                                                           IDataStateService>(
        *holding, std::make_shared<DataStateService>());
    // This container already holds a service, so the one started here does not take over as the
    // instance, yet its completion is still reported.
    std::make_shared<DataStateService>()->InitializeService(*holding, onComplete, onError);
    EXPECT_EQ(DataStateService::Instance(), service);

    EXPECT_EQ(completed, 2);
    EXPECT_EQ(errors, 0);
}

TEST_F(DataStateServiceTest, TheFirstInstanceIsMadeAndRegisteredWhenNoneIsKnown) {
    // Confirms that no service is registered yet; otherwise the next line would not show that
    // Instance makes one.
    ASSERT_EQ(Services::GetService<IDataStateService>(), nullptr);
    const auto made = DataStateService::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Services::GetService<IDataStateService>(), made);
    EXPECT_EQ(DataStateService::Instance(), made);
}

// The queue reads this through the type registry, so the type must be registered with its
// attribute and be creatable without arguments. A changed order or bound interface would alter
// when the service starts or what it is found as.
TEST_F(DataStateServiceTest, TheStartUpQueueFindsItsOrderAndAbstraction) {
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    const auto& type = Engine::TypeRegistry::Require<DataStateService>();
    const auto* attribute = type.GetAttribute<InitQueueServiceAttribute>();

    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->Order(), -667);
    EXPECT_EQ(attribute->BindTo(), std::type_index(typeid(IDataStateService)));
    EXPECT_NE(type.CreateInstance(), nullptr);
}

}  // namespace
