/*
 * Builds the run-time-typed descriptor, taking bindings, factory and instance by value and moving
 * them into its fields. Two constructors trust the lifetime and type they are given; the instance
 * one works both out itself.
 */
#include "framework/ioc/ServiceDescriptor.h"

namespace Modules::Tessel::Ioc {

ServiceDescriptor<void>::ServiceDescriptor(ServiceLifetime lifetime,
                                           const Engine::TypeInfo* implementationType,
                                           std::vector<ServiceBinding> bindings)
    : lifetime_(lifetime), implementationType_(implementationType), bindings_(std::move(bindings)) {}

ServiceDescriptor<void>::ServiceDescriptor(ServiceLifetime lifetime,
                                           const Engine::TypeInfo* implementationType,
                                           std::vector<ServiceBinding> bindings,
                                           ServiceFactory implementationFactory)
    : lifetime_(lifetime),
      implementationType_(implementationType),
      bindings_(std::move(bindings)),
      implementationFactory_(std::move(implementationFactory)) {}

// The type must be read before the pointer is moved. That holds because members are initialized in
// declaration order, where implementationType_ comes before implementationInstance_.
ServiceDescriptor<void>::ServiceDescriptor(std::shared_ptr<Engine::Object> implementationInstance,
                                           std::vector<ServiceBinding> bindings)
    : lifetime_(ServiceLifetime::Singleton),
      implementationType_(Engine::TypeRegistry::Of(implementationInstance.get())),
      bindings_(std::move(bindings)),
      implementationInstance_(std::move(implementationInstance)) {}

}  // namespace Modules::Tessel::Ioc
