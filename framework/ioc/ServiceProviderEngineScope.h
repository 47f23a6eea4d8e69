#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/IServiceScope.h"

namespace Modules::Tessel::Ioc {

class ServiceProviderEngine;

// A scope of the container: the services built in it by their cache key, and the disposable ones
// it must dispose when it ends. The root scope holds the singletons.
class ServiceProviderEngineScope final : public virtual IServiceScope {
public:
    // `owner` keeps the engine alive while the scope lives; the root scope, which the engine owns,
    // passes none.
    ServiceProviderEngineScope(ServiceProviderEngine& engine, std::shared_ptr<ServiceProviderEngine> owner);

    IServiceContainer& ServiceContainer() override;
    std::shared_ptr<Engine::Object> GetService(const Engine::TypeInfo& type) override;
    // Disposes the captured services, last captured first, the first time only.
    void Dispose() override;

    // Keeps a disposable service to dispose with the scope (not the scope itself).
    void Capture(const std::shared_ptr<Engine::Object>& service);

    ServiceProviderEngine& engine;

private:
    friend class CallSiteResolver;

    std::atomic<bool> isDisposed{false};
    std::vector<std::shared_ptr<Engine::IDisposable>> disposables;
    // Guards the cached services, the captured ones and the disposal; re-entrant, since building a
    // scoped service resolves its scoped dependencies in the same scope.
    std::recursive_mutex lock_;
    std::unordered_map<const Engine::TypeInfo*, std::shared_ptr<Engine::Object>> ResolvedServices;
    std::shared_ptr<ServiceProviderEngine> owner_;
};

}  // namespace Modules::Tessel::Ioc
