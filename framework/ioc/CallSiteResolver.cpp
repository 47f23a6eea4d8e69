/*
 * Turns call sites into objects by double dispatch: Resolve calls Accept, which calls back the
 * Visit method of that kind. The lifetime visits resolve their inner call site and decide on
 * caching and capture, while the others produce the object itself. Constructor arguments go back
 * through the scope's own lookup, so each dependency follows its own lifetime.
 */
#include "framework/ioc/CallSiteResolver.h"

#include <mutex>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/ioc/ServiceProviderEngine.h"
#include "framework/ioc/ServiceProviderEngineScope.h"
#include "framework/ioc/TypeNameHelper.h"

namespace Modules::Tessel::Ioc {

std::shared_ptr<Engine::Object> CallSiteResolver::VisitTransientCallSite(const TransientCallSite& callSite,
                                                                         ServiceProviderEngineScope& scope) {
    auto service = Resolve(*callSite.CallSite, scope);
    // Without this option the scope keeps no hold on the transient, and whoever asked for it is
    // left to dispose of it.
    if (scope.engine.Options().CaptureDisposableTransientServices()) {
        scope.Capture(service);
    }
    return service;
}

std::shared_ptr<Engine::Object> CallSiteResolver::VisitScopedCallSite(const ScopedCallSite& callSite,
                                                                      ServiceProviderEngineScope& scope) {
    // The lock is held while building, so a nested lookup in the same scope re-enters it.
    std::lock_guard lock(scope.lock_);
    auto found = scope.ResolvedServices.find(callSite.CacheKey);
    if (found != scope.ResolvedServices.end()) {
        return found->second;
    }
    auto service = Resolve(*callSite.CallSite, scope);
    scope.Capture(service);
    // Stored last, so that when building or capturing throws, nothing is cached and the next
    // request builds again.
    scope.ResolvedServices.emplace(callSite.CacheKey, service);
    return service;
}

std::shared_ptr<Engine::Object> CallSiteResolver::VisitSingletonCallSite(const SingletonCallSite& callSite,
                                                                         ServiceProviderEngineScope& scope) {
    // Called directly, because Accept would lead straight back here. The root scope replaces the
    // asking one for the inner call site too, so a singleton's dependencies are also looked up in
    // the root scope.
    return VisitScopedCallSite(callSite, scope.engine.RootScope());
}

std::shared_ptr<Engine::Object> CallSiteResolver::VisitActivatorCallSite(const ActivatorCallSite& callSite,
                                                                         ServiceProviderEngineScope&) {
    return callSite.implementationType->CreateInstance();
}

std::shared_ptr<Engine::Object> CallSiteResolver::VisitConstructorCallSite(
    const ConstructorCallSite& callSite, ServiceProviderEngineScope& scope) {
    std::vector<std::shared_ptr<Engine::Object>> arguments;
    arguments.reserve(callSite.serviceTypes.size());
    for (const Engine::TypeInfo* serviceType : callSite.serviceTypes) {
        // The arguments keep the order of the parameters; a type without an identity still fills
        // its place, with null.
        arguments.push_back(serviceType != nullptr ? scope.GetService(*serviceType) : nullptr);
    }
    return callSite.constructorInfo->invoke(arguments);
}

std::shared_ptr<Engine::Object> CallSiteResolver::VisitConstantCallSite(const ConstantCallSite& callSite,
                                                                        ServiceProviderEngineScope&) {
    return callSite.Instance();
}

std::shared_ptr<Engine::Object> CallSiteResolver::VisitFactoryCallSite(const FactoryCallSite& callSite,
                                                                       ServiceProviderEngineScope& scope) {
    // The factory receives the asking scope, or the root scope when a singleton wraps it.
    return callSite.implementationFactory(scope);
}

void CallSiteResolver::ValidateServiceImplementation(const Engine::TypeInfo& serviceType,
                                                     const Engine::Object& implementation) {
    // The typeid of the reference gives the run-time class, so the message names the concrete
    // type.
    if (!serviceType.IsInstanceOfType(&implementation)) {
        throw Engine::InvalidCastException("A service type '" +
                                           TypeNameHelper::GetTypeDisplayName(serviceType) +
                                           "' is not assignable from service implementation type '" +
                                           TypeNameHelper::GetTypeDisplayName(typeid(implementation)) + "'.");
    }
}

}  // namespace Modules::Tessel::Ioc
