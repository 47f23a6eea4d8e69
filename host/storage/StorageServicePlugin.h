#pragma once

#include <functional>
#include <memory>

#include "host/apphost/AppHostPluginsHub.h"
#include "host/apphost/IAppHost.h"
#include "host/storage/StorageService.h"

namespace Modules::Tessel::Storage {

// Installs the storage service: registered in the host's container when configured, then built, given its
// sources and added as a lifecycle handler of layer PostInternal, order -1000, when run.
class StorageServicePlugin : public virtual IAppHostPlugin {
public:
    explicit StorageServicePlugin(std::shared_ptr<StorageServiceConfig> config) : Config(std::move(config)) {}

    AppHostLayer Layer() const override { return AppHostLayer::PostInternal; }
    void Setup(IAppHostBuilder& appHostBuilder) override {}
    Engine::Task<void> ConfigureAsync(IAppHost& appHost) override;
    Engine::Task<void> RunAsync(IAppHost& appHost) override;

    const std::shared_ptr<StorageServiceConfig> Config;
};

}  // namespace Modules::Tessel::Storage

namespace Modules::Tessel {

class StorageServicePluginExtension {
public:
    static IAppHostBuilder& AddStorageService(IAppHostBuilder& appHostBuilder);
    // Calls `action` with the storage plugin's configuration; KeyNotFoundException without the plugin.
    static IAppHostBuilder& ConfigureStorageService(IAppHostBuilder& appHostBuilder,
                                                    const std::function<void(Storage::StorageServiceConfig&)>& action);
};

}  // namespace Modules::Tessel
