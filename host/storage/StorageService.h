#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "host/apphost/AppLifecycleDispatcher.h"
#include "host/storage/IStorageService.h"
#include "sdk/java/VirtualMachine.h"

namespace Modules::Tessel::Storage {

// The sources of a storage service and their factory, handed over when the service runs.
class StorageServiceConfig {
public:
    const std::shared_ptr<IDataSourceHub> DataSources = std::make_shared<DataSourceHub>();
    std::shared_ptr<Storage::DataSourceFactory> DataSourceFactory = std::make_shared<Storage::DataSourceFactory>();
};

// Saves every source when the app is paused (and so also at its end, which pauses first).
class StorageServiceBase : public virtual IStorageService, public virtual IAppLifecycleHandler {
public:
    static constexpr const char* RoamingDirectory = "Roaming";
    static constexpr const char* LocalDirectory = "Local";
    static constexpr const char* CacheDirectory = "Cache";

    std::shared_ptr<IDataSourceHub> DataSources() const override { return dataSources; }
    std::shared_ptr<Storage::DataSourceFactory> DataSourceFactory() const override { return dataSourceFactory; }

    void OnAppLaunch() override {}
    void OnAppResume() override {}
    void OnAppPause() override;
    void OnAppQuit() override {}

    Engine::Task<void> RunAsync(const StorageServiceConfig& config);

private:
    std::shared_ptr<IDataSourceHub> dataSources;
    std::shared_ptr<Storage::DataSourceFactory> dataSourceFactory;
};

// Roots from the Java side's internal and cache folders, each asked once.
class StorageServiceAndroid : public StorageServiceBase {
public:
    static constexpr const char* StorageServiceClassName = "org.tessel.foundation.storage.StorageService";

    const std::string& InternalStoragePath();
    const std::string& CacheStoragePath();
    std::string GetScopeLocation(StorageScope scope) override;

private:
    static const Sdk::Java::JavaClass& StorageServiceClass();

    std::optional<std::string> internalStoragePath;
    std::optional<std::string> cacheStoragePath;
};

// Roots from the engine's persistent data folder and its temporary cache folder.
class StorageServiceGeneric : public StorageServiceBase {
public:
    std::string GetScopeLocation(StorageScope scope) override;
};

}  // namespace Modules::Tessel::Storage
