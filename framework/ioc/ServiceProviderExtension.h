#pragma once

#include <memory>

#include "engine/core/Collections.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/IServiceProvider.h"

namespace Modules::Tessel::Ioc {

// Typed lookups on any provider. The type arguments must be registered types.
class ServiceProviderExtension {
public:
    // The service found for T when it is a T, else none.
    template <class T>
    static std::shared_ptr<T> GetService(IServiceProvider& provider) {
        return std::dynamic_pointer_cast<T>(provider.GetService(Engine::TypeRegistry::Require<T>()));
    }

    // As GetService, but none is InvalidOperationException "There is no service of type '{0}'.".
    template <class T>
    static std::shared_ptr<T> GetRequiredService(IServiceProvider& provider) {
        auto service = GetService<T>(provider);
        if (service == nullptr) {
            ThrowNoService(Engine::TypeRegistry::Require<T>());
        }
        return service;
    }
    static std::shared_ptr<Engine::Object> GetRequiredService(IServiceProvider& provider,
                                                              const Engine::TypeInfo& type);

    // Every service under T, first registered first, or none when there is none.
    template <class T>
    static std::shared_ptr<Engine::Array<T>> GetServices(IServiceProvider& provider) {
        return std::dynamic_pointer_cast<Engine::Array<T>>(
            provider.GetService(Engine::TypeRegistry::Require<Engine::IReadOnlyList<T>>()));
    }
    static std::shared_ptr<Engine::Object> GetServices(IServiceProvider& provider,
                                                       const Engine::TypeInfo& type);

    // As GetServices, but none is the error of GetRequiredService naming the element type.
    template <class T>
    static std::shared_ptr<Engine::Array<T>> GetRequiredServices(IServiceProvider& provider) {
        auto services = GetServices<T>(provider);
        if (services == nullptr) {
            ThrowNoService(Engine::TypeRegistry::Require<T>());
        }
        return services;
    }
    static std::shared_ptr<Engine::Object> GetRequiredServices(IServiceProvider& provider,
                                                               const Engine::TypeInfo& type);

private:
    [[noreturn]] static void ThrowNoService(const Engine::TypeInfo& type);
};

}  // namespace Modules::Tessel::Ioc
