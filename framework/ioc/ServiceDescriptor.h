/*
 * Carries what a container needs to register one service, read through IServiceDescriptor:
 * lifetime, implementation type, bindings, and an optional instance or factory. The run-time form
 * stores a type pointer, while the typed form derives it from its template argument. ServiceEntity
 * copies the answers at registration and compares them again on removal, so a descriptor has to
 * answer the same way each time.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/IServiceDescriptor.h"
#include "framework/ioc/IServiceProvider.h"

namespace Modules::Tessel::Ioc {

// An immutable description of a service. ServiceDescriptor<> names its implementation type at run
// time; ServiceDescriptor<TImplementation> is always of TImplementation.
template <class TImplementation = void>
class ServiceDescriptor;

template <>
class ServiceDescriptor<void> : public IServiceDescriptor {
public:
    ServiceDescriptor(ServiceLifetime lifetime, const Engine::TypeInfo* implementationType,
                      std::vector<ServiceBinding> bindings);
    ServiceDescriptor(ServiceLifetime lifetime, const Engine::TypeInfo* implementationType,
                      std::vector<ServiceBinding> bindings, ServiceFactory implementationFactory);
    // A singleton whose implementation type is the instance's run-time type.
    ServiceDescriptor(std::shared_ptr<Engine::Object> implementationInstance,
                      std::vector<ServiceBinding> bindings);

    ServiceLifetime Lifetime() const override { return lifetime_; }
    // A plain pointer that the descriptor does not own; the type info must outlive it.
    const Engine::TypeInfo* ImplementationType() const override { return implementationType_; }
    std::vector<ServiceBinding> Bindings() const override { return bindings_; }
    // Null unless the descriptor was built from an instance.
    std::shared_ptr<Engine::Object> ImplementationInstance() const override {
        return implementationInstance_;
    }
    ServiceFactory ImplementationFactory() const override { return implementationFactory_; }

private:
    ServiceLifetime lifetime_;
    // Must stay above implementationInstance_, or the instance constructor would ask for the type
    // of a pointer already moved away.
    const Engine::TypeInfo* implementationType_;
    std::vector<ServiceBinding> bindings_;
    // No constructor takes both an instance and a factory, so at most one of these two fields is
    // set.
    std::shared_ptr<Engine::Object> implementationInstance_;
    ServiceFactory implementationFactory_;
};

template <class TImplementation>
class ServiceDescriptor : public IServiceDescriptor {
public:
    using Factory = Engine::Func<std::shared_ptr<TImplementation>, IServiceProvider&>;

    ServiceDescriptor(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings)
        : lifetime_(lifetime), bindings_(std::move(bindings)) {}
    // The typed factory is converted here, once, to the untyped form that IServiceDescriptor
    // exposes.
    ServiceDescriptor(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings,
                      Factory implementationFactory)
        : lifetime_(lifetime),
          bindings_(std::move(bindings)),
          implementationFactory_(Detail::ToServiceFactory(std::move(implementationFactory))) {}
    // A singleton.
    ServiceDescriptor(std::shared_ptr<TImplementation> implementationInstance,
                      std::vector<ServiceBinding> bindings)
        : lifetime_(ServiceLifetime::Singleton),
          bindings_(std::move(bindings)),
          implementationInstance_(std::move(implementationInstance)) {}

    ServiceLifetime Lifetime() const override { return lifetime_; }
    // Taken from the template argument, not from the instance: a Derived object given to
    // ServiceDescriptor<Base> is described as Base, where ServiceDescriptor<> would report
    // Derived.
    const Engine::TypeInfo* ImplementationType() const override {
        return &Engine::TypeRegistry::Require<TImplementation>();
    }
    std::vector<ServiceBinding> Bindings() const override { return bindings_; }
    // The return converts to a pointer to Engine::Object that shares ownership, so TImplementation
    // must be convertible to that base.
    std::shared_ptr<Engine::Object> ImplementationInstance() const override {
        return implementationInstance_;
    }
    // The typed factory, wrapped once so that every read gives the same delegate.
    ServiceFactory ImplementationFactory() const override { return implementationFactory_; }

private:
    ServiceLifetime lifetime_;
    std::vector<ServiceBinding> bindings_;
    std::shared_ptr<TImplementation> implementationInstance_;
    ServiceFactory implementationFactory_;
};

}  // namespace Modules::Tessel::Ioc
