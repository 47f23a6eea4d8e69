#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/CallSites.h"
#include "framework/ioc/IServiceDescriptor.h"
#include "framework/ioc/ServiceBinding.h"
#include "framework/ioc/ServiceLifetime.h"

namespace Modules::Tessel::Ioc {

// One registered service: what its descriptor said at registration, and its call site once built.
class ServiceEntity {
public:
    explicit ServiceEntity(const IServiceDescriptor& descriptor);
    // An entry whose call site is ready from the start.
    ServiceEntity(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings,
                  const Engine::TypeInfo* implementationType, std::unique_ptr<ICallSite> callSite);
    ServiceEntity(const ServiceEntity&) = delete;
    ServiceEntity& operator=(const ServiceEntity&) = delete;

    const ServiceLifetime Lifetime;
    const std::vector<ServiceBinding> Bindings;
    const Engine::TypeInfo* const ImplementationType;
    const std::shared_ptr<Engine::Object> ImplementationInstance;
    const ServiceFactory ImplementationFactory;

    // The call site once built, else nullptr. Read without the lock.
    const ICallSite* CallSite() const { return callSite_.load(std::memory_order_acquire); }
    // Keeps the built call site; called once, under Lock().
    const ICallSite& SetCallSite(std::unique_ptr<ICallSite> callSite);
    // Guards the building of the call site; re-entrant, since building can reach this entity again.
    std::recursive_mutex& Lock() const { return lock_; }

    // Whether the descriptor describes this entity: same lifetime, implementation type, instance,
    // factory, and the same bindings in the same order.
    bool Equals(const IServiceDescriptor& descriptor) const;

    // Checks the shape of a sound registration; the container itself never calls it.
    void Validate() const;

    bool ContainsServiceAbstraction(const Engine::TypeInfo& type) const;
    std::optional<ServiceBinding> TryGetServiceAbstraction(const Engine::TypeInfo& type) const;
    // The binding for `type`; InvalidCastException when the entity has none.
    ServiceBinding GetServiceAbstraction(const Engine::TypeInfo& type) const;

private:
    mutable std::recursive_mutex lock_;
    std::unique_ptr<ICallSite> callSiteOwner_;
    std::atomic<const ICallSite*> callSite_{nullptr};
};

}  // namespace Modules::Tessel::Ioc
