/*
 * Drives the start-up queue with scripted services and checks the order of starts, what is bound
 * after each one, and how warnings and failures are reported. RegisterTypes gives the test classes
 * their names, constructors and start-up attributes, and most tests hand the queue a list of those
 * names. A scripted service looks up its own class name in the shared Script, notes its start,
 * then answers at once or leaves its callbacks there for the test to call later. The fixture
 * records events, errors and completions, so that a test compares sequences. Types must be
 * registered before a list is applied, because names are resolved through the registry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/initialization/InitializationQueue.h"
#include "framework/initialization/InitializationQueueConfiguration.h"
#include "framework/initialization/InitializationStatus.h"
#include "framework/ioc/IServiceContainer.h"
#include "framework/ioc/ServiceContainer.h"
#include "framework/ioc/ServiceProviderExtension.h"
#include "framework/services/Services.h"
#include "tests/framework/StartupTestSupport.h"

namespace QueueTest {

using Engine::LogLevel;
using Engine::TypeRegistry;
using Modules::General::InitializationQueue::IInitializableService;
using Modules::General::InitializationQueue::InitializationQueue;
using Modules::General::InitializationQueue::InitializationQueueConfiguration;
using Modules::General::InitializationQueue::InitQueueServiceAttribute;
using Modules::General::ServicesInitialization::InitializationStatus;
using Modules::Tessel::Ioc::IServiceContainer;
using Modules::Tessel::Ioc::ServiceContainer;
using Modules::Tessel::Ioc::ServiceProviderExtension;

using ServiceError = Engine::Action<std::shared_ptr<IInitializableService>, InitializationStatus>;

// How a scripted service answers when it is started.
enum class Answer { Complete, Warning, Failed, Hold };

// A start the test answers later.
struct Held {
    // Stands for the service finishing. The queue binds the service and starts the next one before
    // this call returns.
    Engine::Action<> complete;
    // Takes the service it reports on and a status; Warning lets the queue go on, Failed stops it.
    ServiceError error;
    // Keeps the service alive, so a test can pass it to error or compare it with the object the
    // queue reported.
    std::shared_ptr<IInitializableService> service;
};

// What the scripted services do and did in the current test.
struct Script {
    // Keyed by the simple class name, without namespace or assembly.
    std::map<std::string, Answer> answers;
    // Names in the order of the InitializeService calls. A class started twice appears twice.
    std::vector<std::string> started;
    // In order of starting, so index 0 is the first service that was told to hold.
    std::vector<Held> held;
    // Runs at each start, before the service answers.
    std::function<void(const std::string&)> onStart;

    // One instance for the whole process, because the queue builds the services itself and a test
    // has no other way to reach them. Entries left behind would change the next test, hence the
    // reset in the fixture.
    static Script& Current() {
        static Script script;
        return script;
    }
};

// The simple registered name of an object's class.
std::string ClassName(const Engine::Object& object) {
    // The lookup goes by the object's actual class, so a DerivedMixerService gives its own name
    // even when asked from the shared base code. The class has to be registered beforehand.
    return TypeRegistry::Of(&object)->Name();
}

// Holds all the behaviour of the scripted classes. What a service does follows from its name at
// run time, so a new one needs just an empty class and a registration.
class ScriptedService : public virtual IInitializableService {
public:
    // The name is recorded first, then the hook runs, then the answer is given. The hook therefore
    // sees the container before this service can be bound: at the start of OvenService in the
    // ordering test, frosting is there and the oven is not.
    void InitializeService(IServiceContainer&, Engine::Action<> onCompleteCallback,
                           ServiceError onErrorCallback) override {
        Script& script = Script::Current();
        const std::string name = ClassName(*this);
        script.started.push_back(name);
        if (script.onStart) {
            script.onStart(name);
        }
        // The error callback takes the interface, so the owning pointer is cast to it. This works
        // only while a shared_ptr owns the service, as shared_from_this demands.
        auto self = std::dynamic_pointer_cast<IInitializableService>(shared_from_this());
        const auto answer = script.answers.find(name);
        // A name without an entry counts as Complete, so tests list just the services that behave
        // otherwise.
        switch (answer != script.answers.end() ? answer->second : Answer::Complete) {
            case Answer::Complete:
                onCompleteCallback();
                break;
            // A warning is a full answer: no completion call follows it, and the queue still moves
            // on.
            case Answer::Warning:
                onErrorCallback(self, InitializationStatus::Warning);
                break;
            case Answer::Failed:
                onErrorCallback(self, InitializationStatus::Failed);
                break;
            case Answer::Hold:
                // Both callbacks move into the script and the call returns unanswered. The queue
                // then waits until the test calls one of them.
                script.held.push_back({std::move(onCompleteCallback), std::move(onErrorCallback), self});
                break;
        }
    }
};

// Abstractions to publish services under. Virtual inheritance lets a class join one of them with
// another base and still hold a single Engine::Object, provided that base derives from it
// virtually too.
class IFrosting : public virtual Engine::Object {};
class IOven : public virtual Engine::Object {};
class IMixer : public virtual Engine::Object {};
class ITimer : public virtual Engine::Object {};
class IClock : public virtual Engine::Object {};
class IProcess : public virtual Engine::Object {};

// One base supplies the start-up behaviour, the other the interface. Which interface the queue
// binds is set by the attribute in RegisterTypes, not by the base list.
class FrostingService : public ScriptedService, public IFrosting {};
class OvenService : public ScriptedService, public IOven {};
class MixerService : public ScriptedService, public IMixer {};
// Carries no attribute of its own: it starts and binds as a MixerService.
class DerivedMixerService : public MixerService {};
// Started, but published under no abstraction.
class DebuggerService : public ScriptedService {};
// Listed without the start-up attribute.
class PlainService : public ScriptedService {};
// Started through the process-wide queue and read back from Services, not from the fixture's
// container.
class ProcessService : public ScriptedService, public IProcess {};

// Not a start-up service at all: bound as soon as its turn comes.
class TimerService : public virtual ITimer {};

// A settings asset that is itself the service, published under its own class.
class RecipeAsset : public Engine::ScriptableObject {
public:
    // Filled from the packaged asset through the registered field name; an instance made in code
    // has it empty.
    std::string flavour;
};

// A scene-object service copied from a template; it completes on its first frame.
class ClockService : public Engine::Behaviour, public IInitializableService, public IClock {
public:
    // The template holds 7, so a value other than 0 shows that the service was copied from it.
    int32_t tick = 0;

    // Keeps the callback instead of answering. The script's answers and its onStart hook have no
    // effect on this class; only the start is recorded.
    void InitializeService(IServiceContainer&, Engine::Action<> onCompleteCallback, ServiceError) override {
        Script::Current().started.push_back("ClockService");
        pending = std::move(onCompleteCallback);
    }

protected:
    void Update() override {
        // The member is emptied before the callback runs, so the completion is reported once
        // however many frames follow. Frames with nothing pending do nothing.
        if (auto complete = std::exchange(pending, {})) {
            complete();
        }
    }

private:
    // Set between the start and the next frame, empty at other times.
    Engine::Action<> pending;
};

// The interface is named twice for two purposes: the registry learns that T implements it, and the
// attribute tells the queue to bind T under it. Lower orders start first, so -999 comes before
// -667 and both before 4.
template <class T, class I>
void RegisterService(const std::string& name, int32_t order) {
    // The last argument is the assembly part of the name, which is why lists spell a class as
    // "QueueTest.OvenService, QueueTests".
    TypeRegistry::Register<T>("QueueTest", name, "QueueTests")
        .template Interface<IInitializableService>()
        .template Interface<I>()
        .template Constructor<>()
        .template Attribute<InitQueueServiceAttribute>(order, std::optional<std::type_index>(typeid(I)));
}

// The expected sequences below rest on these orders: frosting -999, oven -667, clock -300, timer
// -250, debugger 0, process 1, recipe 3, mixer 4. Changing one can reorder several tests.
void RegisterTypes() {
    TypeRegistry::Register<IFrosting>("QueueTest", "IFrosting", "QueueTests").AsInterface();
    TypeRegistry::Register<IOven>("QueueTest", "IOven", "QueueTests").AsInterface();
    TypeRegistry::Register<IMixer>("QueueTest", "IMixer", "QueueTests").AsInterface();
    TypeRegistry::Register<ITimer>("QueueTest", "ITimer", "QueueTests").AsInterface();
    TypeRegistry::Register<IClock>("QueueTest", "IClock", "QueueTests").AsInterface();
    TypeRegistry::Register<IProcess>("QueueTest", "IProcess", "QueueTests").AsInterface();

    RegisterService<FrostingService, IFrosting>("FrostingService", -999);
    RegisterService<OvenService, IOven>("OvenService", -667);
    RegisterService<MixerService, IMixer>("MixerService", 4);
    RegisterService<ProcessService, IProcess>("ProcessService", 1);
    // Has a base but no attribute, so the queue must find order 4 and IMixer on MixerService.
    TypeRegistry::Register<DerivedMixerService>("QueueTest", "DerivedMixerService", "QueueTests")
        .Base<MixerService>()
        .Constructor<>();
    // The attribute carries an order but no type, so the service is started and then bound
    // nowhere.
    TypeRegistry::Register<DebuggerService>("QueueTest", "DebuggerService", "QueueTests")
        .Interface<IInitializableService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(0);
    // Lacks the attribute, which makes the queue reject the whole list.
    TypeRegistry::Register<PlainService>("QueueTest", "PlainService", "QueueTests")
        .Interface<IInitializableService>()
        .Constructor<>();
    // Has the attribute but does not implement IInitializableService, so order and binding apply
    // while there is no start to wait for.
    TypeRegistry::Register<TimerService>("QueueTest", "TimerService", "QueueTests")
        .Interface<ITimer>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(-250, std::optional<std::type_index>(typeid(ITimer)));
    // The attribute names the concrete class, so the asset is fetched by that class and not by an
    // interface.
    TypeRegistry::Register<RecipeAsset>("QueueTest", "RecipeAsset", "QueueTests")
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("flavour", &RecipeAsset::flavour)
        .Attribute<InitQueueServiceAttribute>(3, std::optional<std::type_index>(typeid(RecipeAsset)));
    TypeRegistry::Register<ClockService>("QueueTest", "ClockService", "QueueTests")
        .Base<Engine::Behaviour>()
        .Interface<IInitializableService>()
        .Interface<IClock>()
        .Constructor<>()
        .Field("tick", &ClockService::tick)
        .Attribute<InitQueueServiceAttribute>(-300, std::optional<std::type_index>(typeid(IClock)));
}

// A fresh container and queue for every test, with the callbacks and events recorded.
class Queue : public StartupTest::StartupFixture {
protected:
    // The base class goes first to prepare the process state, then the types are registered, and
    // the container exists before the queue that binds into it.
    void SetUp() override {
        StartupFixture::SetUp();
        RegisterTypes();
        Script::Current() = Script{};
        container = std::make_shared<ServiceContainer>();
        queue = std::make_unique<InitializationQueue>(*container);
        queue->SetOnComplete([this] { ++completions; })
            .SetOnError([this](std::shared_ptr<Engine::Object> service, InitializationStatus status) {
                errors.emplace_back(std::move(service), status);
            });
        // Raised also for services that have no start to call, so preInit can hold more names than
        // the script's started list.
        queue->OnServicePreInit +=
            [this](std::shared_ptr<Engine::Object> service) { preInit.push_back(ClassName(*service)); };
        // Raised once per service that got through, even one with no abstraction to bind; a failed
        // service does not raise it.
        queue->OnServicePostInit += [this] { ++postInits; };
    }

    void TearDown() override {
        // Drops the held callbacks and the onStart hook, which may refer to locals of the finished
        // test, before the base class resets the process state.
        Script::Current() = Script{};
        StartupFixture::TearDown();
    }

    // A configuration listing the classes by assembly-qualified name.
    static std::shared_ptr<InitializationQueueConfiguration> Listing(
        const std::vector<std::string>& classes) {
        auto configuration = std::make_shared<InitializationQueueConfiguration>();
        for (const auto& name : classes) {
            // Only the name is filled in. With neither template nor asset, the queue builds the
            // service through its registered constructor.
            configuration->serviceBindings.push_back({name, {}, {}});
        }
        return configuration;
    }

    // Gives null when nothing is bound under T, so tests use it both as a check and to fetch the
    // object.
    template <class T>
    std::shared_ptr<T> Bound() {
        return ServiceProviderExtension::GetService<T>(*container);
    }

    static Script& script() { return Script::Current(); }

    // Declared before the queue and so destroyed after it, since the queue was built on this
    // container.
    std::shared_ptr<ServiceContainer> container;
    std::unique_ptr<InitializationQueue> queue;
    // A counter and not a flag, so that a second completion shows: two lists applied in one test
    // must give 2.
    int completions = 0;
    int postInits = 0;
    std::vector<std::string> preInit;
    // Warnings and failures together, in the order reported; the status tells them apart.
    std::vector<std::pair<std::shared_ptr<Engine::Object>, InitializationStatus>> errors;
};

// Holding the first two services stops the queue between starts, so its state can be read there.
// MixerService has no scripted answer and completes as soon as it is started.
TEST_F(Queue, StartsByOrderEachOnlyAfterThePreviousCompletedAndWasBound) {
    script().answers = {{"FrostingService", Answer::Hold}, {"OvenService", Answer::Hold}};
    std::vector<std::string> boundAtStart;
    script().onStart = [&](const std::string& name) {
        // Gives the name and what is bound at that moment, such as "OvenService:F" when the
        // frosting is bound and the oven is not.
        boundAtStart.push_back(name + ":" + (Bound<IFrosting>() ? "F" : "") + (Bound<IOven>() ? "O" : ""));
    };

    // The list has the mixer first, but the orders -999, -667 and 4 decide.
    queue->Apply(*Listing({"QueueTest.MixerService, QueueTests", "QueueTest.FrostingService, QueueTests",
                           "QueueTest.OvenService, QueueTests"}));
    EXPECT_EQ(script().started, std::vector<std::string>{"FrostingService"});
    EXPECT_FALSE(Bound<IFrosting>());

    script().held.at(0).complete();
    EXPECT_EQ(script().started, (std::vector<std::string>{"FrostingService", "OvenService"}));
    // Two services have started, but the mixer is still to come, so the queue is not complete.
    EXPECT_EQ(completions, 0);

    script().held.at(1).complete();
    EXPECT_EQ(boundAtStart,
              (std::vector<std::string>{"FrostingService:", "OvenService:F", "MixerService:FO"}));
    EXPECT_EQ(preInit, (std::vector<std::string>{"FrostingService", "OvenService", "MixerService"}));
    EXPECT_EQ(postInits, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(Bound<IMixer>());
}

// One configuration asset uses all three sources: a constructor for the frosting, a template for
// the clock and the recipe asset itself.
TEST_F(Queue, BuildsServicesFromATemplateCopyAnAssetOrTheConstructor) {
    const auto configuration = Engine::Resources::Load<InitializationQueueConfiguration>("Queues/Sources");
    ASSERT_NE(configuration, nullptr);
    queue->Apply(*configuration);
    // The clock completes on its first frame; the asset comes after it.
    EXPECT_EQ(script().started, (std::vector<std::string>{"FrostingService", "ClockService"}));
    EXPECT_FALSE(Bound<RecipeAsset>());

    // One frame is enough. The clock completes in its Update, and the asset has no start to wait
    // for, so it is bound in the same frame and ends the queue.
    Engine::SceneRuntime::RunFrame();
    // The recipe shows up here but not among the started names, because it is no start-up service.
    EXPECT_EQ(preInit, (std::vector<std::string>{"FrostingService", "ClockService", "RecipeAsset"}));
    EXPECT_EQ(completions, 1);

    const auto clock = std::dynamic_pointer_cast<ClockService>(Bound<IClock>());
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->tick, 7);
    // The suffix marks an instantiated copy, so the template itself was not put to use.
    EXPECT_EQ(clock->gameObject().name(), "Clock(Clone)");
    EXPECT_EQ(clock->gameObject().scene(), Engine::SceneRuntime::persistentScene());
    // The very object that loading returns: an asset is bound as it is, where a template is
    // copied.
    EXPECT_EQ(Bound<RecipeAsset>(), Engine::Resources::Load<RecipeAsset>("Settings/Recipe"));
    EXPECT_EQ(Bound<RecipeAsset>()->flavour, "lemon");
    EXPECT_NE(std::dynamic_pointer_cast<FrostingService>(Bound<IFrosting>()), nullptr);
}

TEST_F(Queue, WaitsForAServiceThatCompletesOnALaterFrame) {
    const auto clockTemplate = Engine::Resources::Load<Engine::GameObject>("Templates/Clock");
    ASSERT_NE(clockTemplate, nullptr);
    // Entries can be added in code, and Apply without an argument then runs them. The mixer is
    // added first but has order 4 against the clock's -300.
    queue->AddService<MixerService>().AddService<ClockService>(
        Engine::Ref<Engine::GameObject>(clockTemplate));
    queue->Apply();
    EXPECT_EQ(script().started, std::vector<std::string>{"ClockService"});

    Engine::SceneRuntime::RunFrame();
    EXPECT_EQ(script().started, (std::vector<std::string>{"ClockService", "MixerService"}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Bound<IClock>());
}

// A warning is a completion with a report: the reported object is also the bound one, and the
// queue still completes once.
TEST_F(Queue, AWarningIsReportedAndTheQueueGoesOnWithTheServiceBound) {
    script().answers = {{"FrostingService", Answer::Warning}};
    queue->Apply(*Listing({"QueueTest.FrostingService, QueueTests", "QueueTest.OvenService, QueueTests"}));

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, Bound<IFrosting>());
    EXPECT_EQ(errors[0].second, InitializationStatus::Warning);
    EXPECT_EQ(script().started, (std::vector<std::string>{"FrostingService", "OvenService"}));
    EXPECT_EQ(completions, 1);
}

TEST_F(Queue, AFailureIsReportedAndStopsTheQueueForGood) {
    // The frosting completes at once, so the failure comes in the middle, with one service bound
    // before it and one still waiting.
    script().answers = {{"OvenService", Answer::Hold}};
    queue->Apply(*Listing({"QueueTest.FrostingService, QueueTests", "QueueTest.OvenService, QueueTests",
                           "QueueTest.MixerService, QueueTests"}));
    Held oven = script().held.at(0);
    oven.error(oven.service, InitializationStatus::Failed);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, oven.service);
    EXPECT_EQ(errors[0].second, InitializationStatus::Failed);
    EXPECT_TRUE(Bound<IFrosting>());
    // The failed service is not published, while the one bound earlier stays.
    EXPECT_FALSE(Bound<IOven>());
    EXPECT_EQ(script().started, (std::vector<std::string>{"FrostingService", "OvenService"}));
    EXPECT_EQ(postInits, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(Queue, UnknownClassNamesAreLoggedAndSkipped) {
    // The last entry names a known class in another assembly, which shows that the full qualified
    // name has to match.
    queue->Apply(*Listing({"QueueTest.Nowhere, QueueTests", "QueueTest.FrostingService, QueueTests",
                           "QueueTest.FrostingService, OtherAssembly"}));

    EXPECT_EQ(Count(LogLevel::Error,
                    "Type QueueTest.Nowhere, QueueTests doesn't exists. Check your Initialization Queue "
                    "Configurator"),
              1u);
    EXPECT_EQ(Count(LogLevel::Error,
                    "Type QueueTest.FrostingService, OtherAssembly doesn't exists. Check your "
                    "Initialization Queue Configurator"),
              1u);
    EXPECT_EQ(script().started, std::vector<std::string>{"FrostingService"});
    EXPECT_EQ(completions, 1);
}

TEST_F(Queue, NothingToStartCompletesAtOnceAndBindsNothing) {
    // Counted first because the container need not start empty.
    const int32_t before = container->Count();
    queue->Apply(*Listing({}));
    EXPECT_EQ(completions, 1);

    // A list in which no name resolves ends like an empty one. The same queue accepts this second
    // list after completing the first.
    queue->Apply(*Listing({"QueueTest.Nowhere, QueueTests"}));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(container->Count(), before);
}

TEST_F(Queue, AClassWithoutTheAttributeThrowsBeforeAnythingStarts) {
    try {
        // The frosting is valid and has the lowest order, so if it has not started, the whole list
        // was checked first.
        queue->Apply(
            *Listing({"QueueTest.FrostingService, QueueTests", "QueueTest.PlainService, QueueTests"}));
        // A fatal failure that leaves the test, so the checks after the catch do not run without
        // the exception.
        FAIL() << "expected an ArgumentException";
    } catch (const Engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(),
                     "Type PlainService must implement by InitQueueServiceAttribute attribute!");
    }
    EXPECT_TRUE(script().started.empty());
    EXPECT_EQ(completions, 0);
}

TEST_F(Queue, TheAttributeIsInheritedFromTheBaseClass) {
    // The inherited order 4 puts the derived mixer after the oven at -667, although it is listed
    // first.
    queue->Apply(
        *Listing({"QueueTest.DerivedMixerService, QueueTests", "QueueTest.OvenService, QueueTests"}));
    EXPECT_EQ(script().started, (std::vector<std::string>{"OvenService", "DerivedMixerService"}));
    // The binding uses the inherited IMixer, but the object is of the derived class.
    EXPECT_NE(std::dynamic_pointer_cast<DerivedMixerService>(Bound<IMixer>()), nullptr);
}

TEST_F(Queue, AnObjectThatIsNoStartUpServiceIsBoundWithoutACall) {
    const int32_t before = container->Count();
    queue->Apply(*Listing({"QueueTest.DebuggerService, QueueTests", "QueueTest.TimerService, QueueTests"}));

    EXPECT_EQ(preInit, (std::vector<std::string>{"TimerService", "DebuggerService"}));
    EXPECT_EQ(script().started, std::vector<std::string>{"DebuggerService"});
    EXPECT_NE(std::dynamic_pointer_cast<TimerService>(Bound<ITimer>()), nullptr);
    // The debugger has no abstraction: only the timer was registered.
    EXPECT_EQ(container->Count(), before + 1);
    // Both count: the timer, which had no start, and the debugger, which had no binding.
    EXPECT_EQ(postInits, 2);
    EXPECT_EQ(completions, 1);
}

// The second instance starts normally but would be bound under IFrosting, which is already taken.
// The queue turns that clash into a Failed report.
TEST_F(Queue, AClassListedTwiceFailsAtItsSecondCompletionWithoutThrowingAtTheReporter) {
    script().answers = {{"FrostingService", Answer::Hold}};
    queue->Apply(*Listing({"QueueTest.FrostingService, QueueTests", "QueueTest.FrostingService, QueueTests",
                           "QueueTest.OvenService, QueueTests"}));
    script().held.at(0).complete();
    // Kept to show at the end that the second instance did not replace the first.
    const auto first = Bound<IFrosting>();
    ASSERT_NE(first, nullptr);

    const Held second = script().held.at(1);
    // The clash arises while the queue handles this call, yet it must reach the error callback and
    // not the service that reported its completion.
    EXPECT_NO_THROW(second.complete());

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, second.service);
    EXPECT_EQ(errors[0].second, InitializationStatus::Failed);
    EXPECT_EQ(Bound<IFrosting>(), first);
    // The oven is missing because the second completion ended in a failure, which stops the queue.
    EXPECT_EQ(script().started, (std::vector<std::string>{"FrostingService", "FrostingService"}));
    EXPECT_EQ(postInits, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(Queue, TheProcessQueueBindsIntoServicesFromTheConfigurationAsset) {
    // Fatal, because the lines below dereference the instance.
    ASSERT_TRUE(InitializationQueueConfiguration::DoesInstanceExist());
    bool completed = false;
    InitializationQueue::Instance()
        .SetOnComplete([&completed] { completed = true; })
        .SetOnError(nullptr)
        .Apply(*InitializationQueueConfiguration::Instance());
    // The callback refers to a local of this test and the queue instance outlives it, so the
    // callback is removed before the local goes away.
    InitializationQueue::Instance().SetOnComplete(nullptr);

    EXPECT_TRUE(completed);
    EXPECT_NE(std::dynamic_pointer_cast<ProcessService>(Modules::General::Services::GetService<IProcess>()),
              nullptr);
}

// Runs without the fixture and therefore registers the framework's types and its own; no queue or
// container takes part.
TEST(InitializationQueueConfiguration, EditsBindingsByClass) {
    RegisterFrameworkTypes();
    RegisterTypes();
    const Engine::TypeInfo& oven = TypeRegistry::Require<OvenService>();
    const Engine::TypeInfo& mixer = TypeRegistry::Require<MixerService>();
    InitializationQueueConfiguration configuration;

    configuration.AddBinding(&oven, {}, {});
    configuration.AddBinding(&mixer, {}, {});
    // A null type is accepted and adds nothing, so the size below is 2.
    configuration.AddBinding(nullptr, {}, {});
    const auto recipe = std::make_shared<RecipeAsset>();
    // The oven is already listed, so its entry takes the asset and no third entry appears.
    configuration.AddBinding(&oven, {}, Engine::Ref<Engine::ScriptableObject>(recipe));
    ASSERT_EQ(configuration.ServiceBindings().size(), 2u);
    EXPECT_EQ(configuration.ServiceBindings()[0].serviceClass, "QueueTest.OvenService, QueueTests");
    ASSERT_NE(configuration.GetBinding(oven), nullptr);
    EXPECT_EQ(configuration.GetBinding(oven)->serviceAsset.Get(), recipe.get());

    // The mixer moves up from index 1 to index 0.
    configuration.RemoveBinding(oven);
    EXPECT_EQ(configuration.GetBinding(oven), nullptr);
    ASSERT_EQ(configuration.ServiceBindings().size(), 1u);
    EXPECT_EQ(configuration.ServiceBindings()[0].serviceClass, "QueueTest.MixerService, QueueTests");
}

}  // namespace QueueTest
