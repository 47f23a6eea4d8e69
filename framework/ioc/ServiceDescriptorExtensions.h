/*
 * Turns a single templated call into a descriptor and hands it to the container. The method picks
 * the lifetime, the overload picks how the object comes about (by type, by factory or from a ready
 * instance), and Bind supplies the one binding. The descriptor is a temporary that ends with the
 * AddService call, so a container has to copy what it needs, as ServiceEntity does.
 */
#pragma once

#include <memory>

#include "engine/core/TypeInfo.h"
#include "framework/ioc/IServiceContainer.h"
#include "framework/ioc/ServiceDescriptor.h"

namespace Modules::Tessel::Ioc {

// One-call registrations of TImplementation under the abstraction TAbstraction.
class ServiceDescriptorExtensions {
public:
    // ServiceProviderEngine keeps one entry for each implementation type, so a second call for the
    // same TImplementation throws, even under another abstraction or lifetime. A service with
    // several abstractions needs one descriptor that lists all its bindings.
    template <class TImplementation, class TAbstraction>
    static void AddTransientService(IServiceContainer& container,
                                    ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        container.AddService(ServiceDescriptor<TImplementation>(ServiceLifetime::Transient,
                                                                Bind<TAbstraction>(bindingOptions)));
    }
    // Factory is a nested type, from which TImplementation cannot be deduced, so callers name both
    // template arguments; a lambda then converts to the delegate.
    template <class TImplementation, class TAbstraction>
    static void AddTransientService(
        IServiceContainer& container,
        typename ServiceDescriptor<TImplementation>::Factory implementationFactory,
        ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        container.AddService(ServiceDescriptor<TImplementation>(ServiceLifetime::Transient,
                                                                Bind<TAbstraction>(bindingOptions),
                                                                std::move(implementationFactory)));
    }

    template <class TImplementation, class TAbstraction>
    static void AddScopedService(IServiceContainer& container,
                                 ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        container.AddService(
            ServiceDescriptor<TImplementation>(ServiceLifetime::Scoped, Bind<TAbstraction>(bindingOptions)));
    }
    template <class TImplementation, class TAbstraction>
    static void AddScopedService(IServiceContainer& container,
                                 typename ServiceDescriptor<TImplementation>::Factory implementationFactory,
                                 ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        container.AddService(ServiceDescriptor<TImplementation>(
            ServiceLifetime::Scoped, Bind<TAbstraction>(bindingOptions), std::move(implementationFactory)));
    }

    template <class TImplementation, class TAbstraction>
    static void AddSingletonService(IServiceContainer& container,
                                    ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        container.AddService(ServiceDescriptor<TImplementation>(ServiceLifetime::Singleton,
                                                                Bind<TAbstraction>(bindingOptions)));
    }
    // The lifetime is not passed on, because the descriptor's instance constructor fixes it to
    // Singleton. The service is registered as TImplementation even if the object is of a derived
    // class.
    template <class TImplementation, class TAbstraction>
    static void AddSingletonService(IServiceContainer& container,
                                    std::shared_ptr<TImplementation> implementationInstance,
                                    ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        container.AddService(ServiceDescriptor<TImplementation>(std::move(implementationInstance),
                                                                Bind<TAbstraction>(bindingOptions)));
    }
    // Chosen over the instance overload by the second argument: a callable converts to Factory, a
    // shared pointer to TImplementation does not need to.
    template <class TImplementation, class TAbstraction>
    static void AddSingletonService(
        IServiceContainer& container,
        typename ServiceDescriptor<TImplementation>::Factory implementationFactory,
        ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        container.AddService(ServiceDescriptor<TImplementation>(ServiceLifetime::Singleton,
                                                                Bind<TAbstraction>(bindingOptions),
                                                                std::move(implementationFactory)));
    }

private:
    // Makes a list of exactly one binding.
    template <class TAbstraction>
    static std::vector<ServiceBinding> Bind(ServiceBindingOptions bindingOptions) {
        // The address of the type info is the key: the entity and the engine's tables match
        // abstractions by pointer, so it must come from the same registry that lookups use.
        return {ServiceBinding{&Engine::TypeRegistry::Require<TAbstraction>(), bindingOptions}};
    }
};

}  // namespace Modules::Tessel::Ioc
