#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Disposable.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/IServiceContainer.h"
#include "framework/ioc/IServiceProvider.h"
#include "framework/ioc/IServiceScope.h"
#include "framework/ioc/ResolvedSingletons.h"
#include "framework/ioc/ServiceContainerOptions.h"

namespace Modules::Tessel::Ioc {

class ServiceProviderEngine;

// The dependency-injection container: services registered by descriptor, found by type, built on
// demand. Every operation forwards to its engine; lookups run in the engine's root scope.
// RegisterFrameworkTypes() must have run before the first container is made.
class ServiceContainer final : public virtual IServiceContainer,
                               public virtual IServiceProvider,
                               public virtual IServiceScopeFactory,
                               public virtual Engine::IDisposable {
public:
    // No options means ServiceContainerOptions::Default(). NotSupportedException "Mode" for any
    // mode but RuntimeMultiThread.
    explicit ServiceContainer(std::shared_ptr<ServiceContainerOptions> options = nullptr);

    int32_t Count() const override;
    void AddService(const IServiceDescriptor& descriptor) override;
    bool RemoveService(const IServiceDescriptor& descriptor) override;
    std::shared_ptr<Engine::Object> GetService(const Engine::TypeInfo& type) override;
    std::shared_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;

    // The singletons and instances already found, for lookups that need no lock (see ResolvedSingletons).
    const ResolvedSingletons& Resolved() const { return *resolved_; }

private:
    std::shared_ptr<ServiceProviderEngine> engine;
    // The engine's table, which lives as long as the engine.
    const ResolvedSingletons* resolved_;
};

}  // namespace Modules::Tessel::Ioc
