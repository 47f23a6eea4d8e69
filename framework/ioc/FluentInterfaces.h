/*
 * Splits the chained setters of a service description into parts, so that an interface inherits
 * just the ones it supports. Each part takes the final interface as its template argument and
 * returns it, which lets a chain move between parts without casts. A chain takes effect when it
 * ends in Apply or in one of the As calls.
 */
#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/IServiceProvider.h"
#include "framework/ioc/ServiceBinding.h"
#include "framework/ioc/ServiceLifetime.h"

namespace Modules::Tessel::Ioc {

// The setters every fluent descriptor offers; each returns the descriptor as TFluentInterface.
template <class TFluentInterface>
class IFluentGeneral {
public:
    virtual ~IFluentGeneral() = default;

    virtual TFluentInterface& SetLifetime(ServiceLifetime lifetime) = 0;
    // Appends one binding; binding the same abstraction twice appends it twice.
    virtual TFluentInterface& BindTo(
        const Engine::TypeInfo& abstractionType,
        ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) = 0;
    // Shares its name with the virtual overload, so a class that overrides that one hides this one
    // unless it adds a using-declaration, as FluentDescriptor does.
    template <class TAbstraction>
    TFluentInterface& BindTo(ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) {
        return BindTo(Engine::TypeRegistry::Require<TAbstraction>(), bindingOptions);
    }
    // Completes the description and registers it.
    virtual void Apply() = 0;

    // The usual last call of a chain: sets the lifetime, then registers.
    void AsSingleton() { Register(ServiceLifetime::Singleton); }
    void AsScoped() { Register(ServiceLifetime::Scoped); }
    void AsTransient() { Register(ServiceLifetime::Transient); }

private:
    // The lifetime has to be set before Apply, which hands the description over. It replaces an
    // earlier choice: SetLifetime(Scoped) followed by AsTransient() registers Transient.
    void Register(ServiceLifetime lifetime) {
        SetLifetime(lifetime);
        Apply();
    }
};

template <class TFluentInterface>
class IFluentImplementationType {
public:
    virtual ~IFluentImplementationType() = default;

    virtual TFluentInterface& SetImplementationType(const Engine::TypeInfo& implementationType) = 0;
    template <class TImplementation>
    TFluentInterface& SetImplementationType() {
        return SetImplementationType(Engine::TypeRegistry::Require<TImplementation>());
    }
};

template <class TFluentInterface, class TServiceImplementation>
class IFluentImplementationInstance {
public:
    virtual ~IFluentImplementationInstance() = default;

    // The typed pointer lets the compiler reject an object that does not convert to
    // TServiceImplementation.
    virtual TFluentInterface& SetImplementationInstance(
        std::shared_ptr<TServiceImplementation> implementationInstance) = 0;
};

template <class TFluentInterface, class TServiceImplementation>
class IFluentImplementationFactory {
public:
    virtual ~IFluentImplementationFactory() = default;

    virtual TFluentInterface& SetImplementationFactory(
        Engine::Func<std::shared_ptr<TServiceImplementation>, IServiceProvider&> implementationFactory) = 0;
};

}  // namespace Modules::Tessel::Ioc
