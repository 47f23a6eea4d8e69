#pragma once

#include <functional>
#include <memory>
#include <queue>

#include "engine/core/Task.h"
#include "host/apphost/AppHostPluginsHub.h"
#include "host/apphost/AppLifecycleDispatcher.h"
#include "host/apphost/IAppHost.h"

namespace Modules::Tessel {

// Collects the plugins and handlers of a host and builds it. The builder keeps its dispatcher and hub:
// what is added after Build still reaches the built host.
class CommonAppHostBuilder : public IAppHostBuilder {
public:
    CommonAppHostBuilder();

    // A default container, made on first read.
    std::shared_ptr<Ioc::IServiceContainer> ServiceContainer() override;
    std::shared_ptr<Ioc::IEventAggregator> EventAggregator();
    // Refused (InvalidOperationException) once the current one holds registrations or subscribers.
    IAppHostBuilder& SetServiceContainer(std::shared_ptr<Ioc::IServiceContainer> serviceContainer) override;
    IAppHostBuilder& SetEventAggregator(std::shared_ptr<Ioc::IEventAggregator> eventAggregator);
    // With layer Application and order 0; none is ignored.
    IAppHostBuilder& AddAppLifecycleHandler(std::shared_ptr<IAppLifecycleHandler> appLifecycleHandler) override;
    // Added to the hub, then set up; none is ignored.
    IAppHostBuilder& AddPlugin(std::shared_ptr<IAppHostPlugin> appHostPlugin) override;
    std::shared_ptr<IAppHostPlugin> GetPlugin(std::type_index pluginType) override;
    using IAppHostBuilder::GetPlugin;
    // A CommonAppHostAndroid.
    std::shared_ptr<IAppHost> Build() override;

private:
    std::shared_ptr<Ioc::IServiceContainer> serviceContainer;
    std::shared_ptr<Ioc::IEventAggregator> eventAggregator;
    std::shared_ptr<AppLifecycleDispatcher> appLifecycleDispatcher;
    std::shared_ptr<AppHostPluginsHub> plugins;
};

class AppHostBuilderExtension {
public:
    // On the main thread: a continuation of `task` that logs "Thread Id = {0}" and, when the task failed,
    // its error as an exception; it completes normally.
    static Engine::Task<void> ApplyEngineExceptionLogger(Engine::Task<void> task);
    static Engine::Task<void> BuildAndRunAsync(IAppHostBuilder& appHostBuilder);
    static Engine::Task<void> BuildAndRunAsync(IAppHostBuilder& appHostBuilder,
                                               std::shared_ptr<IAppLifecycleHandler> appLifecycleHandler);
};

// Configuration steps run strictly one after another; each is taken off the queue before it runs, and a
// failing step leaves the later ones queued.
template <class T>
class ConfigurationQueue {
public:
    using Step = std::function<Engine::Task<void>(T&)>;

    void Add(Step step) { queue.push(std::move(step)); }
    void Add(std::function<void(T&)> action) {
        queue.push([action = std::move(action)](T& config) {
            action(config);
            return Engine::Task<void>::FromResult();
        });
    }
    size_t Count() const { return queue.size(); }

    Engine::Task<void> Process(T& config);

private:
    std::queue<Step> queue;
};

}  // namespace Modules::Tessel

#include "engine/core/TaskAwait.h"

template <class T>
Engine::Task<void> Modules::Tessel::ConfigurationQueue<T>::Process(T& config) {
    while (!queue.empty()) {
        Step step = std::move(queue.front());
        queue.pop();
        co_await step(config);
    }
}
