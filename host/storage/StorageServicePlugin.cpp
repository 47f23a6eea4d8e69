/*
 * Puts the storage service into an app host in two phases, and offers builder calls to add and
 * configure it. Configuring only registers the service; running resolves it, adds it to the
 * lifecycle dispatcher and then starts it. Both the builder calls and the run use the plugin's one
 * configuration object, so changes have to be made before the run.
 */
#include "host/storage/StorageServicePlugin.h"

#include "framework/ioc/ServiceDescriptorExtensions.h"
#include "framework/ioc/ServiceProviderExtension.h"

namespace Modules::Tessel::Storage {

Engine::Task<void> StorageServicePlugin::ConfigureAsync(IAppHost& appHost) {
    Ioc::ServiceDescriptorExtensions::AddSingletonService<StorageServiceAndroid, IStorageService>(
        *appHost.ServiceContainer(), Ioc::ServiceBindingOptions::Exclusive);
    return Engine::Task<void>::FromResult();
}

Engine::Task<void> StorageServicePlugin::RunAsync(IAppHost& appHost) {
    const auto service = Ioc::ServiceProviderExtension::GetRequiredService<IStorageService>(
        dynamic_cast<Ioc::IServiceProvider&>(*appHost.ServiceContainer()));
    // The container hands out the interface, while the call below needs the base class; another
    // implementation ends in the exception.
    auto* base = dynamic_cast<StorageServiceBase*>(service.get());
    if (base == nullptr) {
        throw Engine::InvalidOperationException("The storage service is not a StorageServiceBase.");
    }
    AppLifecycleDispatcherExtensions::Add(*appHost.AppLifecycleDispatcher(),
                                          std::dynamic_pointer_cast<IAppLifecycleHandler>(service),
                                          AppHostLayer::PostInternal, -1000);
    return base->RunAsync(*Config);
}

}  // namespace Modules::Tessel::Storage

namespace Modules::Tessel {

IAppHostBuilder& StorageServicePluginExtension::AddStorageService(IAppHostBuilder& appHostBuilder) {
    // The plugin shares ownership of this default configuration, which ConfigureStorageService
    // later edits in place.
    return appHostBuilder.AddPlugin(
        std::make_shared<Storage::StorageServicePlugin>(std::make_shared<Storage::StorageServiceConfig>()));
}

IAppHostBuilder& StorageServicePluginExtension::ConfigureStorageService(
    IAppHostBuilder& appHostBuilder, const std::function<void(Storage::StorageServiceConfig&)>& action) {
    const auto plugin = appHostBuilder.GetPlugin<Storage::StorageServicePlugin>();
    // Calling an empty std::function would throw, so without an action the configuration stays
    // unchanged.
    if (action) {
        action(*plugin->Config);
    }
    return appHostBuilder;
}

}  // namespace Modules::Tessel
