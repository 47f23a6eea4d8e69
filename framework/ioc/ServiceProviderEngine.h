#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/core/Disposable.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/CallSiteFactory.h"
#include "framework/ioc/CallSiteResolver.h"
#include "framework/ioc/IServiceContainer.h"
#include "framework/ioc/IServiceProvider.h"
#include "framework/ioc/IServiceScope.h"
#include "framework/ioc/ResolvedSingletons.h"
#include "framework/ioc/ServiceContainerOptions.h"
#include "framework/ioc/ServiceEntity.h"
#include "framework/ioc/ServiceEntityCollection.h"
#include "framework/ioc/ServiceProviderEngineScope.h"

namespace Modules::Tessel::Ioc {

// The container's tables and lookups. Safe to use from any thread.
//
// Locks, always taken in this order: a scope's lock, then an entity's lock, then the container lock
// (a scope's lock may be held while the root scope's is taken, never the reverse). The container
// lock is never held while another one is taken. A singleton already built, or a ready instance, is
// found again without any of them (ResolvedSingletons).
class ServiceProviderEngine final : public virtual IServiceContainer,
                                    public virtual IServiceProvider,
                                    public virtual IServiceScopeFactory,
                                    public virtual Engine::IDisposable {
    struct Token {
        explicit Token() = default;
    };

public:
    // A new engine, registered under IServiceProvider, IServiceContainer and IServiceScopeFactory.
    static std::shared_ptr<ServiceProviderEngine> Create(std::shared_ptr<ServiceContainerOptions> options);
    ServiceProviderEngine(Token, std::shared_ptr<ServiceContainerOptions> options);

    int32_t Count() const override;
    void AddService(const IServiceDescriptor& descriptor) override;
    bool RemoveService(const IServiceDescriptor& descriptor) override;
    // A lookup in the root scope.
    std::shared_ptr<Engine::Object> GetService(const Engine::TypeInfo& type) override;
    std::shared_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;

    // The lookup in `scope`: the service registered last for `type`, or every service of the
    // element type for a collection type, or none.
    std::shared_ptr<Engine::Object> GetService(const Engine::TypeInfo& type,
                                               ServiceProviderEngineScope& scope);
    // The services under an abstraction (empty for an empty identity).
    ServiceEntityCollection GetCollection(const Engine::TypeInfo* type);

    const ServiceContainerOptions& Options() const { return *options_; }
    const ResolvedSingletons& Resolved() const { return resolvedSingletons_; }
    // The root scope dropped the singletons it kept: none found so far may be handed out again.
    void ForgetResolvedSingletons() { resolvedSingletons_.Invalidate(); }
    ServiceProviderEngineScope& RootScope() { return *rootScope_; }

private:
    void ThrowIfDisposed() const;
    std::shared_ptr<Engine::Object> Resolve(ServiceEntity& entity, ServiceProviderEngineScope& scope);

    CallSiteFactory callSiteFactory;
    CallSiteResolver callSiteResolver;
    // Every registered service by its implementation type.
    std::unordered_map<const Engine::TypeInfo*, std::shared_ptr<ServiceEntity>> implementations;
    // The services under each abstraction; also remembers abstractions looked up without success.
    std::unordered_map<const Engine::TypeInfo*, ServiceEntityCollection> bindings;
    // The container lock: guards both tables.
    mutable std::recursive_mutex containerLock_;
    std::atomic<bool> isDisposed{false};
    std::shared_ptr<ServiceContainerOptions> options_;
    std::shared_ptr<ServiceProviderEngineScope> rootScope_;
    ResolvedSingletons resolvedSingletons_;
};

}  // namespace Modules::Tessel::Ioc
