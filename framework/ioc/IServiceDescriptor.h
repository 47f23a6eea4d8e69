#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/ServiceBinding.h"
#include "framework/ioc/ServiceLifetime.h"

namespace Modules::Tessel::Ioc {

class IServiceProvider;

// Builds a service from the provider of the scope that asks for it. The delegate's identity is
// what makes two descriptors' factories equal.
using ServiceFactory = Engine::Func<std::shared_ptr<Engine::Object>, IServiceProvider&>;

namespace Detail {

// A typed factory as a ServiceFactory; an empty factory stays empty.
template <class T>
ServiceFactory ToServiceFactory(Engine::Func<std::shared_ptr<T>, IServiceProvider&> factory) {
    if (!factory) {
        return {};
    }
    return ServiceFactory(
        [factory = std::move(factory)](IServiceProvider& provider) -> std::shared_ptr<Engine::Object> {
            return factory(provider);
        });
}

}  // namespace Detail

// What to build, with which lifetime, under which abstractions. The container copies all of it at
// registration.
class IServiceDescriptor {
public:
    virtual ~IServiceDescriptor() = default;

    virtual ServiceLifetime Lifetime() const = 0;
    // May be empty.
    virtual const Engine::TypeInfo* ImplementationType() const = 0;
    virtual std::vector<ServiceBinding> Bindings() const = 0;
    virtual std::shared_ptr<Engine::Object> ImplementationInstance() const = 0;
    virtual ServiceFactory ImplementationFactory() const = 0;
};

}  // namespace Modules::Tessel::Ioc
