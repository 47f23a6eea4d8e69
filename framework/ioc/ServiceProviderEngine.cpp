/*
 * Registers services and answers lookups. Registrations live in two tables guarded by
 * containerLock_: implementations, keyed by implementation type, and bindings, keyed by
 * abstraction. A lookup tries the resolved singletons, then takes a copy of the abstraction's
 * collection and resolves its last service outside the lock, falling back to an array of element
 * services for collection types. Each change to the registrations invalidates the resolved
 * singletons. Engines come from Create, since their own entries and their scopes need a shared
 * pointer to the engine.
 */
#include "framework/ioc/ServiceProviderEngine.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/ioc/TypeNameHelper.h"

namespace Modules::Tessel::Ioc {

namespace {

// The collection with `entity` appended under `binding`, unless the abstraction is held exclusively
// or an exclusive binding meets services already there.
ServiceEntityCollection Bind(const ServiceEntityCollection& current,
                             const std::shared_ptr<ServiceEntity>& entity, const ServiceBinding& binding) {
    // Looking at the options of the last binding is enough: an exclusive one is accepted only into
    // an empty collection, and nothing can follow it.
    if (current.Options() == ServiceBindingOptions::Exclusive) {
        throw Engine::InvalidOperationException(
            "Unable to make a binding between a service of type '" +
            Detail::DisplayName(entity->ImplementationType) + "' and a service abstraction of type '" +
            Detail::DisplayName(binding.Type) +
            "' because the abstraction is already reserved by another service and marked as exclusive.");
    }
    // An exclusive binding must be the first: it fails if even one service is there, whatever that
    // service's options.
    if (binding.Options == ServiceBindingOptions::Exclusive && !current.Empty()) {
        throw Engine::InvalidOperationException(
            "Unable to make an exclusive binding between a service of type '" +
            Detail::DisplayName(entity->ImplementationType) + "' and a service abstraction of type '" +
            Detail::DisplayName(binding.Type) +
            "' because the abstraction is already reserved by other services.");
    }
    return current.Add(entity, binding.Options);
}

// Whether every lookup of the entity gives the same object until the registrations change: a singleton
// (kept by the root scope) or a ready instance. The container's own entries hold themselves weakly and
// are not kept, so that the engine does not own itself.
bool IsSharedByEveryScope(const ServiceEntity& entity) {
    const ICallSite* callSite = entity.CallSite();
    if (callSite == nullptr) {
        return false;
    }
    return callSite->Kind() == CallSiteKind::Singleton ||
           (callSite->Kind() == CallSiteKind::Constant && entity.ImplementationInstance != nullptr);
}

}  // namespace

// The engine's own entries are added after construction because they need a shared pointer to it,
// which does not exist inside the constructor.
std::shared_ptr<ServiceProviderEngine> ServiceProviderEngine::Create(
    std::shared_ptr<ServiceContainerOptions> options) {
    auto engine = std::make_shared<ServiceProviderEngine>(Token{}, std::move(options));
    const std::shared_ptr<Engine::Object> self = engine;
    for (const Engine::TypeInfo* type : {&Engine::TypeRegistry::Require<IServiceProvider>(),
                                         &Engine::TypeRegistry::Require<IServiceContainer>(),
                                         &Engine::TypeRegistry::Require<IServiceScopeFactory>()}) {
        auto entity = std::make_shared<ServiceEntity>(
            ServiceLifetime::Singleton, std::vector<ServiceBinding>{{type, ServiceBindingOptions::None}},
            type, ConstantCallSite::OfOwner(self));
        // Written straight into the tables, since AddService takes a descriptor and could not pass
        // on a ready call site. With options None, others may still bind to these abstractions,
        // and the one added last then answers single lookups; an exclusive binding to them throws.
        engine->bindings[type] = ServiceEntityCollection().Add(entity, ServiceBindingOptions::None);
        engine->implementations.emplace(type, std::move(entity));
    }
    return engine;
}

// The root scope gets no shared pointer to the engine. The engine owns that scope, so a stored
// pointer back would keep both alive for good.
ServiceProviderEngine::ServiceProviderEngine(Token, std::shared_ptr<ServiceContainerOptions> options)
    : callSiteFactory(*this),
      options_(std::move(options)),
      rootScope_(std::make_shared<ServiceProviderEngineScope>(*this, nullptr)) {}

// Includes the three entries made by Create, so a new engine counts 3.
int32_t ServiceProviderEngine::Count() const {
    std::lock_guard lock(containerLock_);
    return static_cast<int32_t>(implementations.size());
}

void ServiceProviderEngine::ThrowIfDisposed() const {
    if (isDisposed.load(std::memory_order_acquire)) {
        throw Engine::ObjectDisposedException("IServiceContainer");
    }
}

void ServiceProviderEngine::AddService(const IServiceDescriptor& descriptor) {
    ThrowIfDisposed();
    // Built before the lock is taken, so the descriptor's virtual getters do not run under it.
    auto entity = std::make_shared<ServiceEntity>(descriptor);

    std::lock_guard lock(containerLock_);
    if (implementations.count(entity->ImplementationType) != 0) {
        throw Engine::InvalidOperationException(
            "Unable to add a new service of type '" + Detail::DisplayName(entity->ImplementationType) +
            "'. The service container already contains a service with the same type.");
    }
    // Every binding is checked against the tables as they were; nothing is stored unless all pass.
    std::vector<std::pair<const Engine::TypeInfo*, ServiceEntityCollection>> updates;
    for (const ServiceBinding& binding : entity->Bindings) {
        const auto found = bindings.find(binding.Type);
        updates.emplace_back(
            binding.Type,
            Bind(found != bindings.end() ? found->second : ServiceEntityCollection(), entity, binding));
    }
    for (auto& [abstraction, collection] : updates) {
        bindings[abstraction] = std::move(collection);
    }
    implementations.emplace(entity->ImplementationType, std::move(entity));
    // The new service is now last under its abstractions. If singleton A had been kept for an
    // abstraction and B is added to it, the next lookup has to give B.
    resolvedSingletons_.Invalidate();
}

bool ServiceProviderEngine::RemoveService(const IServiceDescriptor& descriptor) {
    ThrowIfDisposed();
    // Released after the lock, so that whatever the entity alone kept alive is freed outside it.
    std::shared_ptr<ServiceEntity> removed;
    std::lock_guard lock(containerLock_);
    // Found by implementation type, then compared in full: a descriptor with the same type but
    // another lifetime returns false and changes nothing.
    const auto found = implementations.find(descriptor.ImplementationType());
    if (found == implementations.end() || !found->second->Equals(descriptor)) {
        return false;
    }
    removed = found->second;
    const ServiceEntity& entity = *removed;
    for (const ServiceBinding& binding : entity.Bindings) {
        const auto collection = bindings.find(binding.Type);
        // Happens when an entity binds the same abstraction twice: the first pass may already have
        // erased the collection.
        if (collection == bindings.end()) {
            continue;
        }
        ServiceEntityCollection remaining = collection->second.Remove(entity);
        if (remaining.Empty()) {
            // Erased rather than stored empty, because Remove keeps the options: an empty
            // collection still marked Exclusive would make Bind refuse every later service.
            bindings.erase(collection);
        } else {
            collection->second = std::move(remaining);
        }
    }
    implementations.erase(found);
    resolvedSingletons_.Invalidate();
    return true;
}

// Returns a copy, so callers work on a fixed set of services without holding containerLock_. Its
// shared pointers keep the entities alive even if they are removed meanwhile.
ServiceEntityCollection ServiceProviderEngine::GetCollection(const Engine::TypeInfo* type) {
    if (type == nullptr) {
        return {};
    }
    std::lock_guard lock(containerLock_);
    const auto found = bindings.find(type);
    if (found != bindings.end()) {
        return found->second;
    }
    ServiceEntityCollection collection;
    for (const auto& entry : implementations) {
        const std::shared_ptr<ServiceEntity>& entity = entry.second;
        for (const ServiceBinding& binding : entity->Bindings) {
            if (binding.Type != type) {
                continue;
            }
            collection = Bind(collection, entity, binding);
        }
    }
    // An empty result is stored too, so the next lookup of an unregistered type skips the scan. It
    // does not hinder a later AddService, as its options are None.
    bindings.emplace(type, collection);
    return collection;
}

std::shared_ptr<Engine::Object> ServiceProviderEngine::GetService(const Engine::TypeInfo& type) {
    return rootScope_->GetService(type);
}

std::shared_ptr<Engine::Object> ServiceProviderEngine::GetService(const Engine::TypeInfo& type,
                                                                  ServiceProviderEngineScope& scope) {
    ThrowIfDisposed();
    if (auto resolved = resolvedSingletons_.Find(type)) {
        return resolved;
    }
    // Read before the tables, so that an answer found under registrations that changed meanwhile is not
    // kept.
    const uint64_t version = resolvedSingletons_.Version();
    const ServiceEntityCollection collection = GetCollection(&type);
    if (!collection.Empty()) {
        // The last registration wins a single lookup. The reference stays valid because the local
        // collection still holds the entity.
        ServiceEntity& entity = *collection.Last();
        auto service = Resolve(entity, scope);
        // Asked only after Resolve, because the answer depends on the call site, which may not
        // have been built before.
        if (IsSharedByEveryScope(entity)) {
            resolvedSingletons_.Publish(type, version, service);
        }
        return service;
    }
    // Reached only when the collection type itself has no services, so a direct registration of it
    // takes precedence over its elements.
    const Engine::TypeInfo* elementType = type.ElementType();
    if (type.Collection() == Engine::CollectionKind::None || elementType == nullptr) {
        return nullptr;
    }
    const ServiceEntityCollection elements = GetCollection(elementType);
    // With no element services the answer is null, not an empty array.
    if (elements.Empty()) {
        return nullptr;
    }
    std::vector<std::shared_ptr<Engine::Object>> items;
    items.reserve(static_cast<size_t>(elements.Count()));
    // Follows registration order: services A, B and C under the element type give an array of
    // three in that order. The array is put together anew on each lookup and is not kept.
    for (int32_t i = 0; i < elements.Count(); ++i) {
        items.push_back(Resolve(*elements[i], scope));
    }
    return elementType->MakeArray(items);
}

std::shared_ptr<Engine::Object> ServiceProviderEngine::Resolve(ServiceEntity& entity,
                                                               ServiceProviderEngineScope& scope) {
    return callSiteResolver.Resolve(callSiteFactory.GetCallSite(entity, nullptr), scope);
}

// Unlike the root scope, a new scope is handed a shared pointer to the engine. shared_from_this
// requires the engine to be owned by a shared pointer already, as Create ensures.
std::shared_ptr<IServiceScope> ServiceProviderEngine::CreateScope() {
    ThrowIfDisposed();
    auto self = std::dynamic_pointer_cast<ServiceProviderEngine>(shared_from_this());
    return std::make_shared<ServiceProviderEngineScope>(*this, std::move(self));
}

void ServiceProviderEngine::Dispose() {
    // Raised before anything is torn down, so that lookups, registrations and new scopes started
    // from here on throw. The release store pairs with the acquire load in ThrowIfDisposed.
    isDisposed.store(true, std::memory_order_release);
    resolvedSingletons_.Invalidate();
    rootScope_->Dispose();
}

}  // namespace Modules::Tessel::Ioc
