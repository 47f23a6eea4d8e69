#pragma once

#include <memory>

#include "engine/core/TypeInfo.h"
#include "framework/ioc/CallSiteChain.h"
#include "framework/ioc/CallSites.h"
#include "framework/ioc/ServiceEntity.h"

namespace Modules::Tessel::Ioc {

class ServiceProviderEngine;

// Builds the call site of a registered service, choosing the constructor whose parameters the
// container can satisfy. Keeps nothing of its own; the call sites are kept by their entities.
class CallSiteFactory {
public:
    explicit CallSiteFactory(ServiceProviderEngine& engine) : engine(engine) {}

    // The entity's call site, built now when it has none. `chain` is the path of constructor
    // choices in progress, or nullptr to start a new one.
    const ICallSite& GetCallSite(ServiceEntity& entity, CallSiteChain* chain);

private:
    std::unique_ptr<ICallSite> Build(const ServiceEntity& entity, CallSiteChain& chain);
    std::unique_ptr<ICallSite> CreateConstructorCallSite(const Engine::TypeInfo& implementationType,
                                                         CallSiteChain& chain);
    // Whether the container can satisfy a parameter of this type; builds the call sites it would use.
    bool TryBuildParameter(const Engine::TypeInfo* parameterType, CallSiteChain& chain);

    ServiceProviderEngine& engine;
};

}  // namespace Modules::Tessel::Ioc
