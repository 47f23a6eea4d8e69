/*
 * Finds the root folder of a storage scope and saves the data sources when the app pauses.
 * RunAsync hands the hub and factory to StorageServiceBase; until then both accessors return null
 * and a pause does nothing. The two subclasses differ in where their roots come from: a Java class
 * whose answers are kept, or the engine's application paths.
 */
#include "host/storage/StorageService.h"

#include <filesystem>

#include "engine/core/Exceptions.h"
#include "engine/runtime/Application.h"

namespace Modules::Tessel::Storage {

namespace fs = std::filesystem;

namespace {

const char* ScopeName(StorageScope scope) {
    switch (scope) {
        case StorageScope::Undefined:
            return "Undefined";
        case StorageScope::Roaming:
            return "Roaming";
        case StorageScope::Local:
            return "Local";
        case StorageScope::Cache:
            return "Cache";
    }
    // Reached when a number cast to the enum matches no case. NoRoot then prints the number
    // itself, so 7 appears as '$7'.
    return nullptr;
}

// [[noreturn]] lets the switches in GetScopeLocation end in this call without returning a string.
[[noreturn]] void NoRoot(StorageScope scope) {
    const char* name = ScopeName(scope);
    throw Engine::NotImplementedException("Unable to determine a root path for storage scope '$" +
                                          (name != nullptr ? std::string(name) : std::to_string(static_cast<int32_t>(scope))) +
                                          "'");
}

}  // namespace

void StorageServiceBase::OnAppPause() {
    if (dataSources) {
        dataSources->SaveAll();
    }
}

Engine::Task<void> StorageServiceBase::RunAsync(const StorageServiceConfig& config) {
    // The pointers are shared, so the hub saved on pause is the same one the config holds.
    dataSources = config.DataSources;
    dataSourceFactory = config.DataSourceFactory;
    return Engine::Task<void>::FromResult();
}

const Sdk::Java::JavaClass& StorageServiceAndroid::StorageServiceClass() {
    // A local static is set up on the first call, and other threads wait for it. If FindClass
    // throws, the next call tries again.
    static const Sdk::Java::JavaClass storageServiceClass = Sdk::Java::VirtualMachine::FindClass(StorageServiceClassName);
    return storageServiceClass;
}

const std::string& StorageServiceAndroid::InternalStoragePath() {
    // An empty optional means "not asked yet". When Java gives no string, "" is stored and kept,
    // so the question isn't repeated.
    if (!internalStoragePath) {
        internalStoragePath = StorageServiceClass().CallStatic<Sdk::Java::JavaString>("getInternalStoragePath").value_or("");
    }
    return *internalStoragePath;
}

const std::string& StorageServiceAndroid::CacheStoragePath() {
    if (!cacheStoragePath) {
        cacheStoragePath = StorageServiceClass().CallStatic<Sdk::Java::JavaString>("getCacheStoragePath").value_or("");
    }
    return *cacheStoragePath;
}

std::string StorageServiceAndroid::GetScopeLocation(StorageScope scope) {
    switch (scope) {
        case StorageScope::Roaming:
            // Roaming and Local share one root and need a subfolder each to stay apart: "/data"
            // gives "/data/Roaming" and "/data/Local". Only the path is built; no folder is
            // created.
            return (fs::path(InternalStoragePath()) / RoamingDirectory).string();
        case StorageScope::Local:
            return (fs::path(InternalStoragePath()) / LocalDirectory).string();
        case StorageScope::Cache:
            return CacheStoragePath();
        default:
            NoRoot(scope);
    }
}

std::string StorageServiceGeneric::GetScopeLocation(StorageScope scope) {
    switch (scope) {
        case StorageScope::Roaming:
            return (fs::path(Engine::Application::persistentDataPath()) / RoamingDirectory).string();
        case StorageScope::Local:
            return (fs::path(Engine::Application::persistentDataPath()) / LocalDirectory).string();
        case StorageScope::Cache:
            return Engine::Application::temporaryCachePath();
        // Takes Undefined as well as numbers outside the enum.
        default:
            NoRoot(scope);
    }
}

}  // namespace Modules::Tessel::Storage
