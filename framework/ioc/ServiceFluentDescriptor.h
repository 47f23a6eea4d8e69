/*
 * Collects a service's parts through chained calls. The interfaces decide which setters a chain
 * offers, and the two descriptor classes store the values in fields inherited from
 * FluentDescriptor. Build fills in a type that was not given, from the instance in the run-time
 * form and from T in the typed form.
 */
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/FluentDescriptorBase.h"
#include "framework/ioc/FluentInterfaces.h"

namespace Modules::Tessel::Ioc {

// The fluent interface of a service descriptor: IServiceFluentDescriptor<> names its
// implementation at run time, IServiceFluentDescriptor<T> is always of T.
template <class T = void>
class IServiceFluentDescriptor : public IFluentGeneral<IServiceFluentDescriptor<T>>,
                                 public IFluentImplementationInstance<IServiceFluentDescriptor<T>, T>,
                                 public IFluentImplementationFactory<IServiceFluentDescriptor<T>, T> {};

// Adds SetImplementationType, which the general template does not inherit alongside the others. It
// has to be declared before ServiceFluentDescriptor<void> below, whose base uses it.
template <>
class IServiceFluentDescriptor<void>
    : public IFluentGeneral<IServiceFluentDescriptor<void>>,
      public IFluentImplementationType<IServiceFluentDescriptor<void>>,
      public IFluentImplementationInstance<IServiceFluentDescriptor<void>, Engine::Object>,
      public IFluentImplementationFactory<IServiceFluentDescriptor<void>, Engine::Object> {};

template <class T = void>
class ServiceFluentDescriptor;

template <>
class ServiceFluentDescriptor<void> : public FluentDescriptor<IServiceFluentDescriptor<>> {
public:
    explicit ServiceFluentDescriptor(IServiceContainer& container) : FluentDescriptor(container) {}

    using IServiceFluentDescriptor<>::SetImplementationType;
    // The using-declaration above keeps the interface's overloads of this name visible; this
    // override alone would hide them.
    IServiceFluentDescriptor<>& SetImplementationType(const Engine::TypeInfo& value) override;
    IServiceFluentDescriptor<>& SetImplementationInstance(std::shared_ptr<Engine::Object> value) override;
    IServiceFluentDescriptor<>& SetImplementationFactory(ServiceFactory value) override;

protected:
    // Without an implementation type, an instance's run-time type is taken.
    void Build() override;
};

template <class T>
class ServiceFluentDescriptor : public FluentDescriptor<IServiceFluentDescriptor<T>> {
public:
    explicit ServiceFluentDescriptor(IServiceContainer& container)
        : FluentDescriptor<IServiceFluentDescriptor<T>>(container) {}

    IServiceFluentDescriptor<T>& SetImplementationInstance(std::shared_ptr<T> value) override {
        // The field belongs to a base class that depends on T, so it is found only through this->.
        this->implementationInstance = std::move(value);
        return *this;
    }
    IServiceFluentDescriptor<T>& SetImplementationFactory(
        Engine::Func<std::shared_ptr<T>, IServiceProvider&> value) override {
        // The fields are untyped, so the typed delegate is wrapped before it is stored.
        this->implementationFactory = Detail::ToServiceFactory(std::move(value));
        return *this;
    }

protected:
    // Without an implementation type, T is taken.
    void Build() override {
        // T is taken even when the instance is of a derived class: a Derived object set on
        // ServiceFluentDescriptor<Base> is described as Base.
        if (this->implementationType == nullptr) {
            this->implementationType = &Engine::TypeRegistry::Require<T>();
        }
    }
};

}  // namespace Modules::Tessel::Ioc
