/*
 * Holds one registration as the container sees it, copied from its descriptor so that the
 * descriptor may go away. The descriptive fields are const after construction; the call site alone
 * arrives later, stored once and then read by other threads without the lock. Equals decides
 * whether a descriptor refers to this entry, and the abstraction lookups find a binding by type.
 * Validate is a separate check that throws at the first rule broken.
 */
#include "framework/ioc/ServiceEntity.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "framework/ioc/CallSiteResolver.h"
#include "framework/ioc/TypeNameHelper.h"

namespace Modules::Tessel::Ioc {
namespace {

// Returned rather than thrown, so that the throw stands in the caller and visibly ends its path,
// as at the end of GetServiceAbstraction.
Engine::InvalidCastException CannotBeResolvedBy(const Engine::TypeInfo* implementationType,
                                                const Engine::TypeInfo* abstraction) {
    const std::string implementation = Detail::DisplayName(implementationType);
    return Engine::InvalidCastException("A service of type '" + implementation +
                                        "' cannot be resolved by type '" + Detail::DisplayName(abstraction) +
                                        "'. Ensure the service of type '" + implementation +
                                        "' inherits all required abstractions.");
}

// One unbound argument is enough to make the type open. A type with no generic arguments gives
// false, since any_of over an empty range is false.
bool IsOpenGeneric(const Engine::TypeInfo& type) {
    const auto& arguments = type.GenericArguments();
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const Engine::TypeInfo* argument) { return argument->IsGenericParameter(); });
}

}  // namespace

ServiceEntity::ServiceEntity(const IServiceDescriptor& descriptor)
    : Lifetime(descriptor.Lifetime()),
      Bindings(descriptor.Bindings()),
      ImplementationType(descriptor.ImplementationType()),
      ImplementationInstance(descriptor.ImplementationInstance()),
      ImplementationFactory(descriptor.ImplementationFactory()) {}

// Instance and factory stay empty here, which is how IsSharedByEveryScope tells the engine's own
// entries from a registered instance.
ServiceEntity::ServiceEntity(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings,
                             const Engine::TypeInfo* implementationType, std::unique_ptr<ICallSite> callSite)
    : Lifetime(lifetime), Bindings(std::move(bindings)), ImplementationType(implementationType) {
    SetCallSite(std::move(callSite));
}

// A second call would destroy the earlier call site while a reader that took it from CallSite()
// may still be using it.
const ICallSite& ServiceEntity::SetCallSite(std::unique_ptr<ICallSite> callSite) {
    callSiteOwner_ = std::move(callSite);
    // Published after the owner holds it. The release store pairs with the acquire load in
    // CallSite(), so a thread that sees the pointer also sees the finished object.
    callSite_.store(callSiteOwner_.get(), std::memory_order_release);
    return *callSiteOwner_;
}

// Types and instances are compared by address, so an equal-looking but separate instance does not
// match.
bool ServiceEntity::Equals(const IServiceDescriptor& descriptor) const {
    return Lifetime == descriptor.Lifetime() && ImplementationType == descriptor.ImplementationType() &&
           ImplementationInstance == descriptor.ImplementationInstance() &&
           ImplementationFactory == descriptor.ImplementationFactory() && Bindings == descriptor.Bindings();
}

void ServiceEntity::Validate() const {
    // Comes first because the checks below dereference the type.
    if (ImplementationType == nullptr) {
        throw Engine::ArgumentNullException("ImplementationType");
    }
    if (Bindings.empty()) {
        throw Engine::ArgumentException("Bindings is null or empty.");
    }
    if (ImplementationInstance != nullptr) {
        CallSiteResolver::ValidateServiceImplementation(*ImplementationType, *ImplementationInstance);
        if (ImplementationFactory) {
            throw Engine::InvalidOperationException(
                "Ambiguous between ImplementationInstance and ImplementationFactory.");
        }
        // A ready object cannot be made anew for each scope or request, so Scoped or Transient
        // with an instance throws.
        if (Lifetime != ServiceLifetime::Singleton) {
            throw Engine::InvalidOperationException(
                "A service implementation defined by ImplementationInstance can only be a singleton.");
        }
    } else if (!ImplementationFactory) {
        // Only a service with neither instance nor factory has to be constructible from its type.
        // An abstract class with a factory passes; without one it throws.
        const Engine::TypeInfo& type = *ImplementationType;
        if (type.IsInterface() || type.IsAbstract() || type.IsEnum() || IsOpenGeneric(type)) {
            throw Engine::ArgumentException("Cannot instantiate implementation type '" +
                                            TypeNameHelper::GetTypeDisplayName(type) + "'.");
        }
    }
    // One unsuitable binding is enough to fail the whole entity, even when the others fit.
    for (const ServiceBinding& binding : Bindings) {
        if (binding.Type == nullptr || !binding.Type->IsAssignableFrom(*ImplementationType)) {
            throw CannotBeResolvedBy(ImplementationType, binding.Type);
        }
    }
}

bool ServiceEntity::ContainsServiceAbstraction(const Engine::TypeInfo& type) const {
    return TryGetServiceAbstraction(type).has_value();
}

// Matches the exact type, not a base or derived one. If a type is bound twice, the first binding
// is returned.
std::optional<ServiceBinding> ServiceEntity::TryGetServiceAbstraction(const Engine::TypeInfo& type) const {
    for (const ServiceBinding& binding : Bindings) {
        if (binding.Type == &type) {
            return binding;
        }
    }
    return std::nullopt;
}

ServiceBinding ServiceEntity::GetServiceAbstraction(const Engine::TypeInfo& type) const {
    if (auto binding = TryGetServiceAbstraction(type)) {
        return *binding;
    }
    throw CannotBeResolvedBy(ImplementationType, &type);
}

}  // namespace Modules::Tessel::Ioc
