/*
 * Gathers what a host needs, builds it and runs it with its errors logged. The container and the
 * event aggregator are created on demand and can be replaced only until they are in use, so the
 * setters belong before plugins and handlers. AddPlugin hands the builder to the plugin, which can
 * register more through it. Build passes the shared parts to a new host, and the extension methods
 * start that host and log how the start ended.
 */
#include "host/apphost/CommonAppHostBuilder.h"

#include <sstream>
#include <thread>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/TaskAwait.h"
#include "engine/core/TypeNameHelper.h"
#include "framework/events/EventAggregator.h"
#include "framework/events/ISubscribersCollection.h"
#include "framework/ioc/ServiceContainer.h"
#include "host/apphost/CommonAppHost.h"

namespace Modules::Tessel {

CommonAppHostBuilder::CommonAppHostBuilder()
    : appLifecycleDispatcher(std::make_shared<AppLifecycleDispatcher>()), plugins(std::make_shared<AppHostPluginsHub>()) {}

std::shared_ptr<Ioc::IServiceContainer> CommonAppHostBuilder::ServiceContainer() {
    if (serviceContainer == nullptr) {
        serviceContainer = std::make_shared<Ioc::ServiceContainer>();
    }
    return serviceContainer;
}

std::shared_ptr<Ioc::IEventAggregator> CommonAppHostBuilder::EventAggregator() {
    if (eventAggregator == nullptr) {
        eventAggregator = std::make_shared<Ioc::EventAggregator>();
    }
    return eventAggregator;
}

IAppHostBuilder& CommonAppHostBuilder::SetServiceContainer(std::shared_ptr<Ioc::IServiceContainer> container) {
    // A new container already answers for itself under its own interfaces; only what was added beyond
    // those puts it in use.
    static const int32_t ownRegistrations = std::make_shared<Ioc::ServiceContainer>()->Count();
    // The count of an empty default container is the baseline. If that were 3, a current container
    // with 3 entries could still be replaced and one with 4 could not.
    if (ServiceContainer()->Count() > ownRegistrations) {
        throw Engine::InvalidOperationException(
            "Failed to change a ServiceContainer implementation because current implementation is already in use. "
            "To avoid this issue you should call SetServiceContainer on top before any other methods of "
            "IAppHostBuilder.");
    }
    // Setting null is not an error: the next ServiceContainer call makes a default container
    // again.
    serviceContainer = std::move(container);
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::SetEventAggregator(std::shared_ptr<Ioc::IEventAggregator> aggregator) {
    // An aggregator that does not offer ISubscribersCollection cannot tell whether it is in use,
    // so it can be replaced at any time.
    const auto* subscribers = dynamic_cast<const Ioc::ISubscribersCollection*>(EventAggregator().get());
    if (subscribers != nullptr && subscribers->SubscribersCount() > 0) {
        throw Engine::InvalidOperationException(
            "Failed to change a EventAggregator implementation because current implementation is already in use. "
            "To avoid this issue you should call SetEventAggregator on top before any other methods of "
            "IAppHostBuilder.");
    }
    eventAggregator = std::move(aggregator);
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddAppLifecycleHandler(std::shared_ptr<IAppLifecycleHandler> handler) {
    if (handler != nullptr) {
        AppLifecycleDispatcherExtensions::Add(*appLifecycleDispatcher, std::move(handler));
    }
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddPlugin(std::shared_ptr<IAppHostPlugin> plugin) {
    if (plugin != nullptr) {
        // The hub gets the plugin before Setup runs, so Setup can already look it up through the
        // builder. If Setup throws, nothing here takes the plugin out again.
        plugins->AddPlugin(plugin);
        plugin->Setup(*this);
    }
    return *this;
}

std::shared_ptr<IAppHostPlugin> CommonAppHostBuilder::GetPlugin(std::type_index pluginType) {
    return plugins->GetPlugin(pluginType);
}

// The getters stand in for the fields so that a container or aggregator nobody asked for is
// created now. Building twice gives two hosts that share one container, aggregator, dispatcher and
// hub.
std::shared_ptr<IAppHost> CommonAppHostBuilder::Build() {
    return CommonAppHost::Create<CommonAppHostAndroid>(ServiceContainer(), EventAggregator(), appLifecycleDispatcher,
                                                       plugins);
}

Engine::Task<void> AppHostBuilderExtension::ApplyEngineExceptionLogger(Engine::Task<void> task) {
    // The error is kept rather than logged in the handler, so that the thread id line comes first
    // whether the task failed or not.
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    std::ostringstream id;
    id << std::this_thread::get_id();
    Engine::Log::Info("Thread Id = " + id.str());
    if (error) {
        try {
            // Thrown again only to recover its type: typeid on the caught reference names the
            // actual class, such as std::runtime_error, not std::exception.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Engine::Log::Exception(Engine::TypeNameHelper::Demangle(std::type_index(typeid(e))) + ": " + e.what(), "");
        } catch (...) {
            Engine::Log::Exception("An exception of unknown type.", "");
        }
    }
}

// An error from Build reaches the caller directly, as this is not a coroutine. An error that
// faults the host's task is only logged, so the returned task completes normally and does not show
// that the start failed.
Engine::Task<void> AppHostBuilderExtension::BuildAndRunAsync(IAppHostBuilder& appHostBuilder) {
    const std::shared_ptr<IAppHost> host = appHostBuilder.Build();
    return ApplyEngineExceptionLogger(host->RunAsync());
}

Engine::Task<void> AppHostBuilderExtension::BuildAndRunAsync(IAppHostBuilder& appHostBuilder,
                                                             std::shared_ptr<IAppLifecycleHandler> appLifecycleHandler) {
    // Added before the build and the run, so the handler is in place for the launch call.
    appHostBuilder.AddAppLifecycleHandler(std::move(appLifecycleHandler));
    return BuildAndRunAsync(appHostBuilder);
}

}  // namespace Modules::Tessel
