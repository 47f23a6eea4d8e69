/*
 * Starts fluent chains, optionally with the type or instance already set through the same setters
 * a caller would use. The descriptor is returned by value for the caller to continue and apply.
 */
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/IServiceContainer.h"
#include "framework/ioc/ServiceFluentDescriptor.h"

namespace Modules::Tessel::Ioc {

// New fluent descriptors over a container; nothing is registered until they are applied.
class ServiceFluentDescriptorExtensions {
public:
    static ServiceFluentDescriptor<> CreateService(IServiceContainer& container) {
        return ServiceFluentDescriptor<>(container);
    }
    // The setter keeps the address of implementationType, so the type info must outlive the
    // descriptor.
    static ServiceFluentDescriptor<> CreateService(IServiceContainer& container,
                                                   const Engine::TypeInfo& implementationType) {
        ServiceFluentDescriptor<> descriptor(container);
        descriptor.SetImplementationType(implementationType);
        return descriptor;
    }
    static ServiceFluentDescriptor<> CreateService(IServiceContainer& container,
                                                   std::shared_ptr<Engine::Object> implementationInstance) {
        // Built as a named local because the setters return the interface by reference, not the
        // descriptor itself.
        ServiceFluentDescriptor<> descriptor(container);
        descriptor.SetImplementationInstance(std::move(implementationInstance));
        return descriptor;
    }

    template <class T>
    static ServiceFluentDescriptor<T> CreateService(IServiceContainer& container) {
        return ServiceFluentDescriptor<T>(container);
    }
    // T can be deduced: a std::shared_ptr<Foo> passed without template arguments lands here and
    // gives a descriptor of Foo. Only a pointer typed as Engine::Object picks the run-time
    // overload above.
    template <class T>
    static ServiceFluentDescriptor<T> CreateService(IServiceContainer& container,
                                                    std::shared_ptr<T> implementationInstance) {
        ServiceFluentDescriptor<T> descriptor(container);
        descriptor.SetImplementationInstance(std::move(implementationInstance));
        return descriptor;
    }
};

}  // namespace Modules::Tessel::Ioc
