#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/IServiceContainer.h"
#include "framework/ioc/IServiceDescriptor.h"

namespace Modules::Tessel::Ioc {

// A descriptor filled step by step and registered into its container by Apply. It stays usable
// afterwards to remove that registration.
class FluentDescriptorBase : public IServiceDescriptor {
public:
    ServiceLifetime Lifetime() const override { return lifetime; }
    const Engine::TypeInfo* ImplementationType() const override { return implementationType; }
    // A new copy on each read.
    std::vector<ServiceBinding> Bindings() const override { return abstractions; }
    std::shared_ptr<Engine::Object> ImplementationInstance() const override { return implementationInstance; }
    ServiceFactory ImplementationFactory() const override { return implementationFactory; }

    // Build, then AddService; the container's errors reach the caller.
    virtual void Apply();

protected:
    explicit FluentDescriptorBase(IServiceContainer& container) : container(container) {}

    // Completes the description before registration.
    virtual void Build() = 0;

    IServiceContainer& container;
    std::vector<ServiceBinding> abstractions;
    ServiceLifetime lifetime = ServiceLifetime::Singleton;
    const Engine::TypeInfo* implementationType = nullptr;
    std::shared_ptr<Engine::Object> implementationInstance;
    ServiceFactory implementationFactory;
};

// The setters that every fluent descriptor shares, answering as its fluent interface.
template <class TFluentInterface>
class FluentDescriptor : public FluentDescriptorBase, public TFluentInterface {
public:
    using TFluentInterface::BindTo;

    TFluentInterface& SetLifetime(ServiceLifetime value) override {
        lifetime = value;
        return *this;
    }
    TFluentInterface& BindTo(const Engine::TypeInfo& abstractionType,
                             ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) override {
        abstractions.push_back(ServiceBinding{&abstractionType, bindingOptions});
        return *this;
    }
    void Apply() override { FluentDescriptorBase::Apply(); }

protected:
    using FluentDescriptorBase::FluentDescriptorBase;
};

}  // namespace Modules::Tessel::Ioc
