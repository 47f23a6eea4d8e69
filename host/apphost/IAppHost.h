/*
 * Sets the contract of the process-wide host and of the builder that puts it together. A caller
 * hands the builder a container, lifecycle handlers and plugins, in calls that return the builder
 * and so can be chained. Build then gives the host, whose RunAsync returns the task of its run.
 */
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/events/IEventAggregator.h"
#include "framework/ioc/IServiceContainer.h"
#include "host/apphost/AppHostPluginsHub.h"
#include "host/apphost/AppLifecycleDispatcher.h"

namespace Modules::Tessel::Storage {
class IStorageService;
}

namespace Modules::Tessel {

// One per process: a service container, an event aggregator, the lifecycle handlers and the plugins.
class IAppHost : public virtual Engine::Object {
public:
    virtual std::shared_ptr<Ioc::IServiceContainer> ServiceContainer() const = 0;
    virtual std::shared_ptr<Ioc::IEventAggregator> EventAggregator() const = 0;
    virtual std::shared_ptr<IAppLifecycleDispatcher> AppLifecycleDispatcher() const = 0;
    // Resolved from the container on first read; the container's missing-service error without one.
    virtual std::shared_ptr<Storage::IStorageService> StorageService() = 0;
    virtual Engine::Task<void> RunAsync() = 0;
};

class IAppHostBuilder {
public:
    virtual ~IAppHostBuilder() = default;
    virtual std::shared_ptr<Ioc::IServiceContainer> ServiceContainer() = 0;
    virtual IAppHostBuilder& SetServiceContainer(std::shared_ptr<Ioc::IServiceContainer> serviceContainer) = 0;
    virtual IAppHostBuilder& AddAppLifecycleHandler(std::shared_ptr<IAppLifecycleHandler> appLifecycleHandler) = 0;
    virtual IAppHostBuilder& AddPlugin(std::shared_ptr<IAppHostPlugin> appHostPlugin) = 0;
    virtual std::shared_ptr<IAppHostPlugin> GetPlugin(std::type_index pluginType) = 0;
    // Asks the untyped overload for the plugin under the type index of T itself, then casts the
    // answer. The result is null both when that lookup gives null and when the plugin it gives is
    // not a T.
    template <class T>
    std::shared_ptr<T> GetPlugin() {
        return std::dynamic_pointer_cast<T>(GetPlugin(typeid(T)));
    }
    virtual std::shared_ptr<IAppHost> Build() = 0;
};

}  // namespace Modules::Tessel
