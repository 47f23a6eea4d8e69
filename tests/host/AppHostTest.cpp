/*
 * Tests the application host from its parts up to a full run: the plugin hub, the lifecycle
 * dispatcher, the builder, the host itself, the storage service and the configuration queue.
 * Recording plugins and handlers append "name.Method" to the fixture's trace as they are called,
 * so most tests state the expected order of calls as one list. A host is built, run once, then
 * paused, resumed or quit, and the active host is kept in a static that a test has to find free
 * before it starts its own. The four fixture aliases share one set-up and differ in the suite name
 * they give.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/TaskAwait.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneRuntime.h"
#include "framework/ioc/ServiceContainer.h"
#include "framework/ioc/ServiceDescriptorExtensions.h"
#include "framework/ioc/ServiceProviderExtension.h"
#include "host/apphost/AppHost.h"
#include "host/apphost/CommonAppHost.h"
#include "host/apphost/CommonAppHostBuilder.h"
#include "host/storage/StorageService.h"
#include "host/storage/StorageServicePlugin.h"
#include "tests/host/AppHostTestSupport.h"

using namespace Modules::Tessel;
using namespace HostTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using PluginsHub = HostFixture;
using Dispatcher = HostFixture;
using Builder = HostFixture;
using Host = HostFixture;

// The handler writes into the caller's trace, so the trace has to outlive it.
std::shared_ptr<RecordingHandler> Handler(std::vector<std::string>& trace, const std::string& name) {
    return std::make_shared<RecordingHandler>(trace, name);
}

// Gives the layer numbers as text in the hub's own order, without sorting, so a test can check the
// order and the set of chunks together.
std::vector<std::string> Layers(AppHostPluginsHub& hub) {
    std::vector<std::string> layers;
    for (const auto& chunk : hub.Chunks()) {
        layers.push_back(std::to_string(static_cast<int>(chunk->Layer())));
    }
    return layers;
}

// Unpacks one level of an aggregate and keeps the order of its inner errors. An error that is not
// an aggregate passes through and fails the test. The pointer must not be null, since rethrowing a
// null exception pointer is undefined.
std::vector<std::string> Messages(const std::exception_ptr& error) {
    std::vector<std::string> messages;
    try {
        std::rethrow_exception(error);
    } catch (const Engine::AggregateException& aggregate) {
        for (const auto& inner : aggregate.innerExceptions) {
            try {
                std::rethrow_exception(inner);
            } catch (const std::exception& e) {
                messages.emplace_back(e.what());
            }
        }
    }
    return messages;
}

}  // namespace

TEST_F(PluginsHub, KeepsOnePluginPerExactTypeInChunksFromTheHighestLayerDown) {
    AppHostPluginsHub hub;
    hub.AddPlugin(std::make_shared<PluginA>(trace, "a", AppHostLayer::Application));
    hub.AddPlugin(std::make_shared<PluginB>(trace, "b", AppHostLayer::Internal));
    hub.AddPlugin(std::make_shared<PluginC>(trace, "c", AppHostLayer::PostInternal));
    hub.AddPlugin(std::make_shared<PluginD>(trace, "d", AppHostLayer::PreApplication));
    // The plugins were added in the order 10, 90, 100, 0, so the descending list shows that the
    // hub sorts by layer and not by time of adding.
    EXPECT_THAT(Layers(hub), ElementsAre("100", "90", "10", "0"));

    const auto first = hub.GetPlugin<PluginA>();
    try {
        hub.AddPlugin(std::make_shared<PluginA>(trace, "again", AppHostLayer::Application));
        ADD_FAILURE() << "a second PluginA was accepted";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_THAT(error.what(), HasSubstr("Failed to add plugin of type '"));
        EXPECT_THAT(error.what(), HasSubstr("PluginA' because it already exists."));
    }
    // The refused plugin must not have replaced the first one.
    EXPECT_EQ(hub.GetPlugin<PluginA>(), first);
    // A subclass counts as a type of its own, so it sits beside PluginA in the same chunk and
    // brings its count to 2.
    hub.AddPlugin(std::make_shared<PluginASubclass>(trace, "sub", AppHostLayer::Application));
    EXPECT_EQ(hub.GetChunk(AppHostLayer::Application)->Count(), 2);
    // A null plugin is ignored without an error.
    hub.AddPlugin(nullptr);

    // Lookup goes by the exact type under which a plugin was added. For a type that was not added,
    // removal answers false while a lookup throws.
    EXPECT_FALSE(hub.RemovePlugin(std::type_index(typeid(RecordingPlugin))));
    EXPECT_THROW(hub.GetPlugin<RecordingPlugin>(), Engine::KeyNotFoundException);
    // Another instance of a registered type is not that plugin.
    EXPECT_FALSE(hub.RemovePlugin(std::make_shared<PluginB>(trace, "other", AppHostLayer::Internal)));
    EXPECT_TRUE(hub.ContainsPlugin<PluginB>());
    EXPECT_TRUE(hub.RemovePlugin(hub.GetPlugin(typeid(PluginB))));
    // Removing the last plugin of a layer removes the chunk too, so the layer then reads as null
    // and not as an empty chunk.
    EXPECT_EQ(hub.GetChunk(AppHostLayer::Internal), nullptr);
    EXPECT_TRUE(hub.RemovePlugin<PluginC>());
    EXPECT_THAT(Layers(hub), ElementsAre("10", "0"));
}

TEST_F(Dispatcher, CallsHigherLayersFirstThenLowerOrdersAndBackwardInReverse) {
    AppLifecycleDispatcher dispatcher;
    const auto h1 = Handler(trace, "h1");
    const auto h2 = Handler(trace, "h2");
    const auto h3 = Handler(trace, "h3");
    // h1 is added first and h3 last, the reverse of the expected order. h3 leads by its layer, and
    // h2 comes before h1 with order -3 against 5.
    AppLifecycleDispatcherExtensions::Add(dispatcher, h1, AppHostLayer::Application, 5);
    AppLifecycleDispatcherExtensions::Add(dispatcher, h2, -3);
    AppLifecycleDispatcherExtensions::Add(dispatcher, h3, AppHostLayer::PostInternal);
    dispatcher.EnumerateForward([](IAppLifecycleHandler& h) { h.OnAppLaunch(); });
    dispatcher.EnumerateBackward([](IAppLifecycleHandler& h) { h.OnAppPause(); });
    EXPECT_THAT(trace, ElementsAre("h3.OnAppLaunch", "h2.OnAppLaunch", "h1.OnAppLaunch", "h1.OnAppPause",
                                   "h2.OnAppPause", "h3.OnAppPause"));
}

TEST_F(Dispatcher, KeepsTheFirstDescriptorOfAHandlerAddedTwice) {
    AppLifecycleDispatcher dispatcher;
    const auto h = Handler(trace, "h");
    const auto first = AppLifecycleDispatcherExtensions::Add(dispatcher, h, AppHostLayer::Internal);
    AppLifecycleDispatcherExtensions::Add(dispatcher, h, AppHostLayer::Application, 7);
    EXPECT_EQ(dispatcher.Count(), 1);
    // The second call changes nothing: the handler keeps its Internal layer, and the Application
    // layer and order 7 are dropped.
    EXPECT_EQ(dispatcher.TryGetDescriptor(*h), first);
}

TEST_F(Dispatcher, ChangesDuringAPassTakeEffectWhenItEnds) {
    AppLifecycleDispatcher dispatcher;
    const auto self = Handler(trace, "self");
    const auto late = Handler(trace, "late");
    const auto other = Handler(trace, "other");
    AppLifecycleDispatcherExtensions::Add(dispatcher, self);
    AppLifecycleDispatcherExtensions::Add(dispatcher, other, 1);
    // Starts as true so that false afterwards proves that the hook ran and looked.
    bool sawLate = true;
    // Runs inside the handler's own call. Both changes are held back until the pass ends, so the
    // count is still 2 and the new handler is not yet found.
    self->during = [&](const std::string&) {
        dispatcher.Remove(*self);
        AppLifecycleDispatcherExtensions::Add(dispatcher, late, -1);
        sawLate = dispatcher.Contains(*late);
        EXPECT_EQ(dispatcher.Count(), 2);
    };
    dispatcher.EnumerateBackward([](IAppLifecycleHandler& h) { h.OnAppPause(); });
    EXPECT_FALSE(sawLate);
    self->during = nullptr;
    dispatcher.EnumerateBackward([](IAppLifecycleHandler& h) { h.OnAppPause(); });
    // Backward, order 1 comes before order 0, so "other" leads the first pass. In the second pass
    // "self" is gone and "late", with order -1, comes last.
    EXPECT_THAT(trace, ElementsAre("other.OnAppPause", "self.OnAppPause", "other.OnAppPause", "late.OnAppPause"));
}

TEST_F(Dispatcher, AHandlersErrorStopsThePassButTheDeferredChangesStillApply) {
    AppLifecycleDispatcher dispatcher;
    const auto failing = Handler(trace, "failing");
    const auto after = Handler(trace, "after");
    const auto added = Handler(trace, "added");
    AppLifecycleDispatcherExtensions::Add(dispatcher, failing, AppHostLayer::Internal);
    AppLifecycleDispatcherExtensions::Add(dispatcher, after);
    // The handler records its call and runs its hook before it throws, so the failed call still
    // shows in the trace and its addition is already waiting.
    failing->failOn = "OnAppLaunch";
    failing->during = [&](const std::string&) { AppLifecycleDispatcherExtensions::Add(dispatcher, added); };
    EXPECT_THROW(dispatcher.EnumerateForward([](IAppLifecycleHandler& h) { h.OnAppLaunch(); }),
                 Engine::InvalidOperationException);
    EXPECT_THAT(trace, ElementsAre("failing.OnAppLaunch"));
    // The waiting changes are applied even when the pass ends by an exception; otherwise this
    // addition would be lost.
    EXPECT_TRUE(dispatcher.Contains(*added));

    failing->during = nullptr;
    failing->failOn = "OnAppQuit";
    after->failOn = "OnAppQuit";
    std::vector<std::exception_ptr> errors;
    // This variant collects each error and goes on, where the plain one stops at the first. Both
    // failing handlers are reached, the one in the higher layer last because the pass runs
    // backward.
    dispatcher.EnumerateBackwardSafely([](IAppLifecycleHandler& h) { h.OnAppQuit(); }, errors);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(trace.back(), "failing.OnAppQuit");
}

TEST_F(Builder, ReplacesTheContainerOnlyWhileTheCurrentOneIsUnused) {
    CommonAppHostBuilder builder;
    const auto defaultContainer = builder.ServiceContainer();
    const auto replacement = std::make_shared<Ioc::ServiceContainer>();
    // The setters return the builder itself, so calls can be chained.
    EXPECT_EQ(&builder.SetServiceContainer(replacement), &builder);
    EXPECT_EQ(builder.ServiceContainer(), replacement);

    // One registered service is enough to make the container count as in use. Swapping it after
    // that would lose the registration.
    Ioc::ServiceDescriptorExtensions::AddSingletonService<Storage::StorageServiceGeneric, Storage::IStorageService>(
        *replacement);
    try {
        builder.SetServiceContainer(std::make_shared<Ioc::ServiceContainer>());
        ADD_FAILURE() << "a container in use was replaced";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_THAT(error.what(), HasSubstr("Failed to change a ServiceContainer implementation because current "
                                            "implementation is already in use."));
    }
    EXPECT_EQ(builder.ServiceContainer(), replacement);

    EXPECT_EQ(&builder.AddPlugin(nullptr), &builder);
    EXPECT_EQ(&builder.AddAppLifecycleHandler(nullptr), &builder);
    const auto host = std::dynamic_pointer_cast<CommonAppHost>(builder.Build());
    // Neither null was stored, and this builder adds no handlers of its own.
    EXPECT_EQ(host->AppLifecycleDispatcher()->Count(), 0);
}

TEST_F(Host, StartsPluginsLayerByLayerThenLaunchesAndResumes) {
    CommonAppHostBuilder builder;
    builder.AddPlugin(std::make_shared<PluginA>(trace, "low", AppHostLayer::PreApplication));
    builder.AddPlugin(std::make_shared<PluginB>(trace, "high", AppHostLayer::PostInternal));
    builder.AddPlugin(std::make_shared<PluginC>(trace, "high2", AppHostLayer::PostInternal));
    const auto host = std::dynamic_pointer_cast<CommonAppHost>(builder.Build());
    // Added after Build, it still reaches the host.
    builder.AddAppLifecycleHandler(Handler(trace, "app"));
    // Handlers added through the builder land behind this one, since the Internal layer goes
    // before theirs.
    AppLifecycleDispatcherExtensions::Add(*host->AppLifecycleDispatcher(), Handler(trace, "internal"),
                                          AppHostLayer::Internal);
    host->AppLaunch += [this] { trace.push_back("AppLaunch"); };
    host->AppResume += [this] { trace.push_back("AppResume"); };
    // Drops the Setup entries, which were recorded before the run.
    trace.clear();

    const Engine::Task<void> run = host->RunAsync();
    // No plugin here waits for anything, so the whole start finishes within the call.
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
    // Each layer is configured in full before any of its plugins runs, and a layer has run before
    // the next is configured. Within a layer the order of adding holds. For launch and resume the
    // handlers go before the host's own event.
    EXPECT_THAT(trace, ElementsAre("high.ConfigureAsync", "high2.ConfigureAsync", "high.RunAsync", "high2.RunAsync",
                                   "low.ConfigureAsync", "low.RunAsync", "internal.OnAppLaunch", "app.OnAppLaunch",
                                   "AppLaunch", "internal.OnAppResume", "app.OnAppResume", "AppResume"));
    EXPECT_EQ(AppHost::Instance(), host);
    // The host registers itself in its container, so services can ask for it there.
    EXPECT_EQ(Ioc::ServiceProviderExtension::GetRequiredService<IAppHost>(
                  dynamic_cast<Ioc::IServiceProvider&>(*host->ServiceContainer())),
              host);
    EXPECT_TRUE(Engine::GameObject::Find("TesselAppHost"));
    EXPECT_EQ(Sdk::Java::VirtualMachine::CallsOf("run").size(), 1u);
}

TEST_F(Host, PausesAndResumesOnlyFromTheOtherStateAndPausesBackward) {
    CommonAppHostBuilder builder;
    builder.AddAppLifecycleHandler(Handler(trace, "app"));
    const auto host = std::dynamic_pointer_cast<CommonAppHost>(builder.Build());
    AppLifecycleDispatcherExtensions::Add(*host->AppLifecycleDispatcher(), Handler(trace, "internal"),
                                          AppHostLayer::Internal);
    host->AppPause += [this] { trace.push_back("AppPause"); };
    host->AppResume += [this] { trace.push_back("AppResume"); };
    // Before the launch nothing happens.
    host->ProcessAppPause();
    host->ProcessAppQuit();
    EXPECT_TRUE(trace.empty());
    // Reading the result rethrows an error of the start, so a failed run ends the test here.
    host->RunAsync().Result();
    trace.clear();

    // The launch has already resumed the host, so this call has no effect. The second pause below
    // is ignored in the same way, which leaves one set of entries.
    host->ProcessAppResume();
    Engine::SceneRuntime::SendApplicationPause(true);
    Engine::SceneRuntime::SendApplicationPause(true);
    // Pausing mirrors resuming: the event comes first and then the handlers from the lowest layer
    // up, so the internal ones are the last to stop and the first to start again.
    EXPECT_THAT(trace, ElementsAre("AppPause", "app.OnAppPause", "internal.OnAppPause"));
    trace.clear();
    Engine::SceneRuntime::SendApplicationPause(false);
    EXPECT_THAT(trace, ElementsAre("internal.OnAppResume", "app.OnAppResume", "AppResume"));
}

TEST_F(Host, DestroyingItsObjectPausesThenQuitsBackwardAndDetaches) {
    CommonAppHostBuilder builder;
    builder.AddAppLifecycleHandler(Handler(trace, "app"));
    const auto host = std::dynamic_pointer_cast<CommonAppHost>(builder.Build());
    AppLifecycleDispatcherExtensions::Add(*host->AppLifecycleDispatcher(), Handler(trace, "internal"),
                                          AppHostLayer::Internal);
    host->AppPause += [this] { trace.push_back("AppPause"); };
    host->AppQuit += [this] { trace.push_back("AppQuit"); };
    host->RunAsync().Result();
    trace.clear();

    Engine::DestroyImmediate(Engine::GameObject::Find("TesselAppHost"));
    // The host was still running, so destroying its object goes through a pause before the quit,
    // and handlers that save on pause get their call.
    EXPECT_THAT(trace, ElementsAre("AppPause", "app.OnAppPause", "internal.OnAppPause", "AppQuit", "app.OnAppQuit",
                                   "internal.OnAppQuit"));
    EXPECT_EQ(AppHost::Instance(), nullptr);
    EXPECT_FALSE(host->IsLaunched());
}

TEST_F(Host, AFailingPauseOrQuitHandlerDoesNotStopTheQuitAndAllErrorsComeTogether) {
    CommonAppHostBuilder builder;
    const auto saving = Handler(trace, "saving");
    saving->failOn = "OnAppPause";
    const auto app = Handler(trace, "app");
    app->failOn = "OnAppQuit";
    builder.AddAppLifecycleHandler(app);
    const auto host = std::dynamic_pointer_cast<CommonAppHost>(builder.Build());
    // In the highest layer this handler is the last of each backward pass, so its failure in the
    // pause comes just before the quit begins.
    AppLifecycleDispatcherExtensions::Add(*host->AppLifecycleDispatcher(), saving, AppHostLayer::PostInternal);
    host->RunAsync().Result();
    trace.clear();

    std::exception_ptr error;
    try {
        host->ProcessAppQuit();
    } catch (...) {
        error = std::current_exception();
    }
    // Messages needs a real exception, so the test stops here if nothing was thrown.
    ASSERT_TRUE(error);
    EXPECT_THAT(trace, ElementsAre("app.OnAppPause", "saving.OnAppPause", "app.OnAppQuit", "saving.OnAppQuit"));
    // The errors are listed in the order in which they happened, the one from the pause first.
    EXPECT_THAT(Messages(error), ElementsAre("saving failed in OnAppPause", "app failed in OnAppQuit"));
    // The host gives up its place as the active one even though handlers failed, so another can
    // start.
    EXPECT_EQ(AppHost::Instance(), nullptr);
}

TEST_F(Host, ASecondHostCannotStartWhileOneIsActiveButAFailedStartLeavesTheWayFree) {
    CommonAppHostBuilder failingBuilder;
    auto failing = std::make_shared<PluginA>(trace, "failing", AppHostLayer::Application);
    failing->failRun = true;
    failingBuilder.AddPlugin(failing);
    // Its name must be missing from the trace: a failed plugin run ends the start before any
    // handler is launched.
    failingBuilder.AddAppLifecycleHandler(Handler(trace, "never"));
    const Engine::Task<void> failed = failingBuilder.Build()->RunAsync();
    // The error is kept in the task and not thrown by RunAsync itself; it comes out when the
    // result is read.
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), Engine::InvalidOperationException);
    EXPECT_EQ(AppHost::Instance(), nullptr);
    // One frame passes before the object is looked up, so what is checked is that it is gone by
    // then.
    Engine::SceneRuntime::RunFrame();
    EXPECT_FALSE(Engine::GameObject::Find("TesselAppHost"));
    EXPECT_THAT(trace, ElementsAre("failing.Setup", "failing.ConfigureAsync", "failing.RunAsync"));

    CommonAppHostBuilder first;
    const auto host = first.Build();
    host->RunAsync().Result();
    CommonAppHostBuilder second;
    const auto other = second.Build();
    const Engine::Task<void> refused = other->RunAsync();
    ASSERT_TRUE(refused.IsFaulted());
    try {
        refused.Result();
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Another application host is already active.");
    }
    // The refused start leaves the first host active.
    EXPECT_EQ(AppHost::Instance(), host);

    Engine::LogCapture log;
    // Detaching a host that is not the active one only logs a warning. Attaching null afterwards
    // is what clears the active host.
    AppHost::DetachAppHost(other);
    EXPECT_TRUE(log.Contains("Failed to detach application host because it is not attached.", Engine::LogLevel::Warning));
    AppHost::AttachAppHost(nullptr);
    EXPECT_EQ(AppHost::Instance(), nullptr);
}

TEST_F(Host, BuildAndRunLogsTheThreadAndTheErrorOfAFailedStart) {
    CommonAppHostBuilder builder;
    auto failing = std::make_shared<PluginA>(trace, "failing", AppHostLayer::Application);
    failing->failRun = true;
    builder.AddPlugin(failing);
    // The capture has to exist before the start, as it is what the log lines are looked up in.
    Engine::LogCapture log;
    const Engine::Task<void> logged = AppHostBuilderExtension::BuildAndRunAsync(builder);
    ASSERT_TRUE(logged.IsCompleted());
    // Unlike RunAsync, this call turns a failed start into a log entry and returns a task that
    // completed normally. A caller cannot learn of the failure from the task.
    EXPECT_FALSE(logged.IsFaulted());
    EXPECT_TRUE(log.Contains("Thread Id = "));
    EXPECT_TRUE(log.Contains("failing could not run", Engine::LogLevel::Error));
}

TEST_F(Host, TheDefaultBuilderInstallsTheAndroidStorageServiceAsAnEarlyHandler) {
    const auto builder = AppHost::CreateDefault();
    const auto host = builder->Build();
    host->RunAsync().Result();
    const auto service = host->StorageService();
    const auto android = std::dynamic_pointer_cast<Storage::StorageServiceAndroid>(service);
    ASSERT_NE(android, nullptr);
    // The reference cast throws if the service is not a lifecycle handler, so the test also covers
    // that the service plays both parts.
    const auto descriptor =
        host->AppLifecycleDispatcher()->TryGetDescriptor(dynamic_cast<IAppLifecycleHandler&>(*service));
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->Layer(), AppHostLayer::PostInternal);
    // Lower orders go first within a layer, so -1000 in the highest layer puts storage ahead of
    // the other handlers there that keep a higher order. In pause and quit, which run backward, it
    // comes after them.
    EXPECT_EQ(descriptor->Order(), -1000);

    EXPECT_EQ(service->GetScopeLocation(Storage::StorageScope::Roaming), (dataFolder / "files" / "Roaming").string());
    EXPECT_EQ(service->GetScopeLocation(Storage::StorageScope::Local), (dataFolder / "files" / "Local").string());
    // The cache scope is the cache folder itself, while the other two are subfolders of the files
    // folder, named after the scope.
    EXPECT_EQ(service->GetScopeLocation(Storage::StorageScope::Cache), (dataFolder / "cache").string());
    service->GetScopeLocation(Storage::StorageScope::Roaming);
    // Roaming and Local share one root, and Roaming has been asked for twice. A single Java call
    // shows that the root is kept after the first request.
    EXPECT_EQ(Sdk::Java::VirtualMachine::CallsOf("getInternalStoragePath").size(), 1u);
    try {
        // The undefined scope has no folder and is answered with an exception, not with an empty
        // path.
        service->GetScopeLocation(Storage::StorageScope::Undefined);
        ADD_FAILURE();
    } catch (const Engine::NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "Unable to determine a root path for storage scope '$Undefined'");
    }

    // The generic service works without a host and takes its roots from other folders: temporary
    // cache for the cache scope, persistent data for the local one.
    Storage::StorageServiceGeneric generic;
    EXPECT_EQ(generic.GetScopeLocation(Storage::StorageScope::Cache), (dataFolder / "tmpcache").string());
    EXPECT_EQ(generic.GetScopeLocation(Storage::StorageScope::Local), (dataFolder / "persistent" / "Local").string());
}

TEST(ConfigurationQueueSteps, RunOneAfterAnotherAndAFailureLeavesTheRestQueued) {
    ConfigurationQueue<std::vector<int>> queue;
    Engine::TaskCompletionSource<void> gate;
    queue.Add([](std::vector<int>& c) { c.push_back(1); });
    // Wrapping the lambda in Step picks the form that returns a task, so the queue has to wait for
    // the gate. The copied gate shares its state with the outer one, which is why SetResult below
    // releases this step.
    queue.Add(ConfigurationQueue<std::vector<int>>::Step([gate](std::vector<int>& c) {
        c.push_back(2);
        return gate.Task();
    }));
    queue.Add([](std::vector<int>& c) { c.push_back(3); });
    std::vector<int> config;
    const Engine::Task<void> done = queue.Process(config);
    EXPECT_THAT(config, ElementsAre(1, 2));
    // A step leaves the queue when it starts, not when it ends: step 2 is still waiting on the
    // gate, yet only step 3 is counted.
    EXPECT_EQ(queue.Count(), 1u);
    gate.SetResult();
    EXPECT_NO_THROW(done.Result());
    EXPECT_THAT(config, ElementsAre(1, 2, 3));

    queue.Add([](std::vector<int>&) { throw Engine::FormatException("bad step"); });
    queue.Add([](std::vector<int>& c) { c.push_back(4); });
    // The failing step is already taken out when it throws, so the one left in the queue is the
    // step that would add 4.
    EXPECT_THROW(queue.Process(config).Result(), Engine::FormatException);
    EXPECT_EQ(queue.Count(), 1u);
}
