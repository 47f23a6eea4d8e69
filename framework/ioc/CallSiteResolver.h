#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/CallSites.h"

namespace Modules::Tessel::Ioc {

// Evaluates call sites in a scope: builds, caches per scope or in the root scope, and hands
// disposable services to the scope that must dispose them. Keeps nothing of its own.
class CallSiteResolver final : public ICallSiteVisitor {
public:
    std::shared_ptr<Engine::Object> Resolve(const ICallSite& callSite, ServiceProviderEngineScope& scope) {
        return callSite.Accept(*this, scope);
    }

    std::shared_ptr<Engine::Object> VisitTransientCallSite(const TransientCallSite& callSite,
                                                           ServiceProviderEngineScope& scope) override;
    std::shared_ptr<Engine::Object> VisitScopedCallSite(const ScopedCallSite& callSite,
                                                        ServiceProviderEngineScope& scope) override;
    std::shared_ptr<Engine::Object> VisitSingletonCallSite(const SingletonCallSite& callSite,
                                                           ServiceProviderEngineScope& scope) override;
    std::shared_ptr<Engine::Object> VisitActivatorCallSite(const ActivatorCallSite& callSite,
                                                           ServiceProviderEngineScope& scope) override;
    std::shared_ptr<Engine::Object> VisitConstructorCallSite(const ConstructorCallSite& callSite,
                                                             ServiceProviderEngineScope& scope) override;
    std::shared_ptr<Engine::Object> VisitConstantCallSite(const ConstantCallSite& callSite,
                                                          ServiceProviderEngineScope& scope) override;
    std::shared_ptr<Engine::Object> VisitFactoryCallSite(const FactoryCallSite& callSite,
                                                         ServiceProviderEngineScope& scope) override;

    // InvalidCastException when `implementation` is not a `serviceType`.
    static void ValidateServiceImplementation(const Engine::TypeInfo& serviceType,
                                              const Engine::Object& implementation);
};

}  // namespace Modules::Tessel::Ioc
