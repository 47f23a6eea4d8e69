/*
 * Turns a registration into a tree of call sites without creating any service. GetCallSite returns
 * the one kept by the entity or has Build make it; for an implementation type, Build picks a
 * constructor, and testing that constructor's parameters leads back into GetCallSite for the
 * dependencies. The same chain travels through this recursion, so a type that comes up again while
 * its own constructor is still being chosen ends in an exception instead of endless recursion.
 */
#include "framework/ioc/CallSiteFactory.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/ioc/ServiceProviderEngine.h"
#include "framework/ioc/TypeNameHelper.h"

namespace Modules::Tessel::Ioc {

const ICallSite& CallSiteFactory::GetCallSite(ServiceEntity& entity, CallSiteChain* chain) {
    if (const ICallSite* callSite = entity.CallSite()) {
        return *callSite;
    }
    std::lock_guard lock(entity.Lock());
    // Looked up again under the lock, because another thread may have built the call site while
    // this one waited.
    if (const ICallSite* callSite = entity.CallSite()) {
        return *callSite;
    }
    if (chain != nullptr) {
        return entity.SetCallSite(Build(entity, *chain));
    }
    CallSiteChain fresh;
    return entity.SetCallSite(Build(entity, fresh));
}

std::unique_ptr<ICallSite> CallSiteFactory::Build(const ServiceEntity& entity, CallSiteChain& chain) {
    // A ready instance is the service whatever the lifetime: never cached per scope nor captured.
    if (entity.ImplementationInstance != nullptr) {
        return std::make_unique<ConstantCallSite>(entity.ImplementationInstance);
    }
    std::unique_ptr<ICallSite> inner;
    if (entity.ImplementationFactory) {
        inner = std::make_unique<FactoryCallSite>(entity.ImplementationFactory);
    } else if (entity.ImplementationType != nullptr) {
        inner = CreateConstructorCallSite(*entity.ImplementationType, chain);
    } else {
        throw Engine::InvalidOperationException("Invalid service descriptor.");
    }
    // The inner call site knows only how to build; the wrapper adds how long the result is kept.
    // The implementation type becomes the cache key of the two caching lifetimes.
    switch (entity.Lifetime) {
        case ServiceLifetime::Singleton:
            return std::make_unique<SingletonCallSite>(std::move(inner), entity.ImplementationType);
        case ServiceLifetime::Scoped:
            return std::make_unique<ScopedCallSite>(std::move(inner), entity.ImplementationType);
        case ServiceLifetime::Transient:
            return std::make_unique<TransientCallSite>(std::move(inner));
    }
    throw Engine::ArgumentOutOfRangeException("descriptorLifetime");
}

std::unique_ptr<ICallSite> CallSiteFactory::CreateConstructorCallSite(
    const Engine::TypeInfo& implementationType, CallSiteChain& chain) {
    const auto& constructors = implementationType.Constructors();
    // With no parameters there is nothing to look up and no cycle to find, so the chain is not
    // touched. A type with several constructors goes the long way even if one of them is
    // parameterless.
    if (constructors.size() == 1 && constructors.front().ParameterCount() == 0) {
        return std::make_unique<ActivatorCallSite>(implementationType);
    }
    const std::string typeName = TypeNameHelper::GetTypeDisplayName(implementationType);
    if (constructors.empty()) {
        throw Engine::InvalidOperationException(
            "A suitable constructor for type '" + typeName +
            "' could not be located. Ensure the type is concrete and services are registered for all "
            "parameters of a public constructor.");
    }
    std::vector<const Engine::ConstructorInfo*> candidates;
    for (const auto& constructor : constructors) {
        candidates.push_back(&constructor);
    }
    // Longest first, so that the first constructor that can be satisfied is the one with the most
    // parameters. Equal lengths keep their registered order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Engine::ConstructorInfo* a, const Engine::ConstructorInfo* b) {
                         return a->ParameterCount() > b->ParameterCount();
                     });

    chain.Add(implementationType);
    const bool allowDefaults = engine.Options().AllowToInjectDefaults();
    const Engine::ConstructorInfo* chosen = nullptr;
    std::vector<const Engine::TypeInfo*> chosenTypes;
    for (const Engine::ConstructorInfo* constructor : candidates) {
        std::vector<const Engine::TypeInfo*> parameterTypes;
        bool rejected = false;
        for (size_t i = 0; i < constructor->ParameterCount(); ++i) {
            const Engine::TypeInfo* parameterType = constructor->ParameterType(i);
            parameterTypes.push_back(parameterType);
            // The parameter is tried before the option is read, so dependencies are built and
            // cycles found even when defaults are allowed. With defaults allowed no constructor is
            // rejected, and the longest one is chosen.
            if (!TryBuildParameter(parameterType, chain) && !allowDefaults) {
                rejected = true;
                break;
            }
        }
        if (rejected) {
            continue;
        }
        if (chosen == nullptr) {
            chosen = constructor;
            chosenTypes = std::move(parameterTypes);
            continue;
        }
        // A shorter constructor is accepted silently only if its parameter types are all among the
        // chosen ones. With (A, B) chosen, (B) passes, while (C) throws, since neither constructor
        // covers the other.
        for (const Engine::TypeInfo* parameterType : parameterTypes) {
            if (std::find(chosenTypes.begin(), chosenTypes.end(), parameterType) == chosenTypes.end()) {
                throw Engine::InvalidOperationException("Unable to activate type '" + typeName +
                                                        "'. The following constructors are ambiguous:\n" +
                                                        chosen->Signature() + "\n" +
                                                        constructor->Signature());
            }
        }
    }
    if (chosen == nullptr) {
        throw Engine::InvalidOperationException(
            "No constructor for type '" + typeName +
            "' can be instantiated using services from the service container and default values.");
    }
    // Taken off once the choice is made; otherwise a second parameter with the same implementation
    // type, registered under another service, would look like a cycle.
    chain.Remove(implementationType);
    return std::make_unique<ConstructorCallSite>(*chosen, std::move(chosenTypes));
}

bool CallSiteFactory::TryBuildParameter(const Engine::TypeInfo* parameterType, CallSiteChain& chain) {
    if (parameterType == nullptr) {
        return false;
    }
    const ServiceEntityCollection collection = engine.GetCollection(parameterType);
    if (!collection.Empty()) {
        // A single service is answered by the last entity of its collection, so only that one
        // needs a call site here.
        GetCallSite(*collection.Last(), &chain);
        return true;
    }
    if (parameterType->Collection() == Engine::CollectionKind::None ||
        parameterType->ElementType() == nullptr) {
        return false;
    }
    // A collection type without a registration of its own is satisfied through its element type,
    // and needs at least one registered element.
    const ServiceEntityCollection elements = engine.GetCollection(parameterType->ElementType());
    if (elements.Empty()) {
        return false;
    }
    // One element whose call site cannot be built throws out of the whole choice; it is not
    // skipped.
    for (int32_t i = 0; i < elements.Count(); ++i) {
        GetCallSite(*elements[i], &chain);
    }
    return true;
}

}  // namespace Modules::Tessel::Ioc
