/*
 * Runs one scope's lookups and its end. GetService refuses once the scope is disposed and
 * otherwise hands the engine the type together with this scope. Capture collects disposable
 * services, and Dispose later walks that list under the same lock.
 */
#include "framework/ioc/ServiceProviderEngineScope.h"

#include "engine/core/Exceptions.h"
#include "framework/ioc/ServiceProviderEngine.h"

namespace Modules::Tessel::Ioc {

ServiceProviderEngineScope::ServiceProviderEngineScope(ServiceProviderEngine& engine,
                                                       std::shared_ptr<ServiceProviderEngine> owner)
    : engine(engine), owner_(std::move(owner)) {}

IServiceContainer& ServiceProviderEngineScope::ServiceContainer() {
    return engine;
}

std::shared_ptr<Engine::Object> ServiceProviderEngineScope::GetService(const Engine::TypeInfo& type) {
    if (isDisposed.load(std::memory_order_acquire)) {
        throw Engine::ObjectDisposedException("IServiceProvider");
    }
    return engine.GetService(type, *this);
}

void ServiceProviderEngineScope::Dispose() {
    std::lock_guard lock(lock_);
    // The flag is set before any service is disposed, so a nested Dispose returns at once and a
    // lookup made meanwhile throws.
    if (isDisposed.exchange(true, std::memory_order_acq_rel)) {
        return;
    }
    for (auto it = disposables.rbegin(); it != disposables.rend(); ++it) {
        (*it)->Dispose();
    }
    disposables.clear();
    ResolvedServices.clear();
    // Only the root scope has no owner, so ending any other scope leaves the engine's resolved
    // singletons valid.
    if (owner_ == nullptr) {
        engine.ForgetResolvedSingletons();
    }
}

void ServiceProviderEngineScope::Capture(const std::shared_ptr<Engine::Object>& service) {
    // Capturing itself would make the scope hold its own shared pointer and never be freed.
    if (service.get() == static_cast<Engine::Object*>(this)) {
        return;
    }
    auto disposable = std::dynamic_pointer_cast<Engine::IDisposable>(service);
    if (disposable == nullptr) {
        return;
    }
    std::lock_guard lock(lock_);
    disposables.push_back(std::move(disposable));
}

}  // namespace Modules::Tessel::Ioc
