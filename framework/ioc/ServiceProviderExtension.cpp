/*
 * Lookups by runtime type on top of IServiceProvider::GetService. The Required forms call the
 * plain lookup and turn a null result into an exception through ThrowNoService, so their callers
 * never receive null.
 */
#include "framework/ioc/ServiceProviderExtension.h"

#include "engine/core/Exceptions.h"
#include "framework/ioc/TypeNameHelper.h"

namespace Modules::Tessel::Ioc {
std::shared_ptr<Engine::Object> ServiceProviderExtension::GetRequiredService(IServiceProvider& provider,
                                                                             const Engine::TypeInfo& type) {
    auto service = provider.GetService(type);
    if (service == nullptr) {
        ThrowNoService(type);
    }
    return service;
}

std::shared_ptr<Engine::Object> ServiceProviderExtension::GetServices(IServiceProvider& provider,
                                                                      const Engine::TypeInfo& type) {
    // The provider is asked for the read-only list type built over the element type, not for the
    // element type itself. Without such a list type the result is null and the provider is not
    // called.
    const Engine::TypeInfo* list = type.CollectionOf(Engine::CollectionKind::ReadOnlyList);
    return list != nullptr ? provider.GetService(*list) : nullptr;
}

std::shared_ptr<Engine::Object> ServiceProviderExtension::GetRequiredServices(IServiceProvider& provider,
                                                                              const Engine::TypeInfo& type) {
    auto services = GetServices(provider, type);
    // Only null counts as missing; the returned collection is not looked into.
    if (services == nullptr) {
        ThrowNoService(type);
    }
    return services;
}

void ServiceProviderExtension::ThrowNoService(const Engine::TypeInfo& type) {
    throw Engine::InvalidOperationException("There is no service of type '" +
                                            TypeNameHelper::GetTypeDisplayName(type) + "'.");
}

}  // namespace Modules::Tessel::Ioc
