/*
 * Describes how services are built as small trees of objects, separate from the code that
 * evaluates them. An outer node for the lifetime (transient, scoped or singleton) owns an inner
 * node that yields the object through a constructor, the parameterless activator or a factory; a
 * constant stands alone, with no lifetime node. Accept passes the node and the asking scope to the
 * visitor operation of its kind. Nodes hold no built services except a constant's instance, and
 * since they do not change once handed out, one tree can serve many scopes.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/ioc/IServiceDescriptor.h"

namespace Modules::Tessel::Ioc {

// Declared ahead because the visitor names the call sites before they are defined, and they in
// turn call the visitor. The scope is only passed by reference here.
class ServiceProviderEngineScope;
class TransientCallSite;
class ScopedCallSite;
class SingletonCallSite;
class ActivatorCallSite;
class ConstructorCallSite;
class ConstantCallSite;
class FactoryCallSite;

// A label for telling call sites apart; the choice of the visitor operation goes through Accept,
// not through this value.
enum class CallSiteKind : int32_t {
    Transient = 0,
    Scope = 1,
    Singleton = 2,
    Activator = 3,
    Constructor = 4,
    Constant = 5,
    Factory = 6,
};

// Evaluates call sites; each call site calls the operation of its own kind.
class ICallSiteVisitor {
public:
    virtual ~ICallSiteVisitor() = default;

    // The scope given to these operations is the one that asks; an implementation may pass another
    // one on, as the singleton case does with the root scope.
    virtual std::shared_ptr<Engine::Object> VisitTransientCallSite(const TransientCallSite& callSite,
                                                                   ServiceProviderEngineScope& scope) = 0;
    virtual std::shared_ptr<Engine::Object> VisitScopedCallSite(const ScopedCallSite& callSite,
                                                                ServiceProviderEngineScope& scope) = 0;
    virtual std::shared_ptr<Engine::Object> VisitSingletonCallSite(const SingletonCallSite& callSite,
                                                                   ServiceProviderEngineScope& scope) = 0;
    virtual std::shared_ptr<Engine::Object> VisitActivatorCallSite(const ActivatorCallSite& callSite,
                                                                   ServiceProviderEngineScope& scope) = 0;
    virtual std::shared_ptr<Engine::Object> VisitConstructorCallSite(const ConstructorCallSite& callSite,
                                                                     ServiceProviderEngineScope& scope) = 0;
    virtual std::shared_ptr<Engine::Object> VisitConstantCallSite(const ConstantCallSite& callSite,
                                                                  ServiceProviderEngineScope& scope) = 0;
    virtual std::shared_ptr<Engine::Object> VisitFactoryCallSite(const FactoryCallSite& callSite,
                                                                 ServiceProviderEngineScope& scope) = 0;
};

// How one service is built. Built once per registration and kept.
class ICallSite {
public:
    // Virtual because wrappers and entities hold call sites through a pointer to this base, and
    // deleting one must also free the inner call site it owns.
    virtual ~ICallSite() = default;

    virtual CallSiteKind Kind() const = 0;
    // Const, so evaluating leaves the call site as it was; what has to be remembered between calls
    // belongs to the scope.
    virtual std::shared_ptr<Engine::Object> Accept(ICallSiteVisitor& visitor,
                                                   ServiceProviderEngineScope& scope) const = 0;
};

// A ready instance.
class ConstantCallSite final : public ICallSite {
public:
    explicit ConstantCallSite(std::shared_ptr<Engine::Object> implementationInstance)
        : implementationInstance(std::move(implementationInstance)) {}

    // An instance that owns this call site (the container answering for itself), held weakly so
    // that it does not own itself.
    static std::unique_ptr<ConstantCallSite> OfOwner(const std::shared_ptr<Engine::Object>& owner) {
        // The null instance is what makes Instance turn to the weak owner.
        auto callSite = std::make_unique<ConstantCallSite>(nullptr);
        callSite->owner = owner;
        return callSite;
    }

    std::shared_ptr<Engine::Object> Instance() const {
        // The strong instance wins when there is one. For an owner that is already gone, lock
        // gives null, so callers of an owner's call site can get null.
        return implementationInstance != nullptr ? implementationInstance : owner.lock();
    }

    CallSiteKind Kind() const override { return CallSiteKind::Constant; }
    std::shared_ptr<Engine::Object> Accept(ICallSiteVisitor& visitor,
                                           ServiceProviderEngineScope& scope) const override {
        return visitor.VisitConstantCallSite(*this, scope);
    }

private:
    // Held strongly, so a registered instance lives at least as long as this call site.
    std::shared_ptr<Engine::Object> implementationInstance;
    // Set only by OfOwner. A strong pointer here would close a ring from the container through its
    // call site back to itself, and the container would never be freed.
    std::weak_ptr<Engine::Object> owner;
};

// A factory called with the provider of the scope that asks.
class FactoryCallSite final : public ICallSite {
public:
    explicit FactoryCallSite(ServiceFactory implementationFactory)
        : implementationFactory(std::move(implementationFactory)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Factory; }
    std::shared_ptr<Engine::Object> Accept(ICallSiteVisitor& visitor,
                                           ServiceProviderEngineScope& scope) const override {
        return visitor.VisitFactoryCallSite(*this, scope);
    }

    const ServiceFactory implementationFactory;
};

// A new instance through the type's public parameterless constructor.
class ActivatorCallSite final : public ICallSite {
public:
    explicit ActivatorCallSite(const Engine::TypeInfo& implementationType)
        : implementationType(&implementationType) {}

    CallSiteKind Kind() const override { return CallSiteKind::Activator; }
    std::shared_ptr<Engine::Object> Accept(ICallSiteVisitor& visitor,
                                           ServiceProviderEngineScope& scope) const override {
        return visitor.VisitActivatorCallSite(*this, scope);
    }

    // Not owned: the type description must outlive this call site, which reads it at each
    // evaluation.
    const Engine::TypeInfo* const implementationType;
};

// A public constructor whose parameters are looked up in the scope that asks.
class ConstructorCallSite final : public ICallSite {
public:
    // A parameter type that was never registered is an empty identity.
    ConstructorCallSite(const Engine::ConstructorInfo& constructorInfo,
                        std::vector<const Engine::TypeInfo*> serviceTypes)
        : constructorInfo(&constructorInfo), serviceTypes(std::move(serviceTypes)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Constructor; }
    std::shared_ptr<Engine::Object> Accept(ICallSiteVisitor& visitor,
                                           ServiceProviderEngineScope& scope) const override {
        return visitor.VisitConstructorCallSite(*this, scope);
    }

    // Not owned either, and must stay valid for as long as this call site is used.
    const Engine::ConstructorInfo* const constructorInfo;
    // One entry for each parameter, in the constructor's order, because the arguments are passed
    // by position. A null entry becomes a null argument.
    const std::vector<const Engine::TypeInfo*> serviceTypes;
};

// The inner call site, every time.
class TransientCallSite final : public ICallSite {
public:
    explicit TransientCallSite(std::unique_ptr<ICallSite> callSite) : CallSite(std::move(callSite)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Transient; }
    std::shared_ptr<Engine::Object> Accept(ICallSiteVisitor& visitor,
                                           ServiceProviderEngineScope& scope) const override {
        return visitor.VisitTransientCallSite(*this, scope);
    }

    // Owned by this wrapper alone. It is resolved in the asking scope, so the dependencies of a
    // transient can still be shared within that scope.
    const std::unique_ptr<ICallSite> CallSite;
};

// The inner call site once per scope, kept under CacheKey.
class ScopedCallSite : public ICallSite {
public:
    ScopedCallSite(std::unique_ptr<ICallSite> callSite, const Engine::TypeInfo* cacheKey)
        : CallSite(std::move(callSite)), CacheKey(cacheKey) {}

    CallSiteKind Kind() const override { return CallSiteKind::Scope; }
    std::shared_ptr<Engine::Object> Accept(ICallSiteVisitor& visitor,
                                           ServiceProviderEngineScope& scope) const override {
        return visitor.VisitScopedCallSite(*this, scope);
    }

    const std::unique_ptr<ICallSite> CallSite;
    // The implementation type, not the service type, for services built from a type: two scoped
    // registrations of the same implementation under different services therefore share one
    // instance in a scope.
    const Engine::TypeInfo* const CacheKey;
};

// The inner call site once per container, in the root scope.
class SingletonCallSite final : public ScopedCallSite {
public:
    using ScopedCallSite::ScopedCallSite;

    CallSiteKind Kind() const override { return CallSiteKind::Singleton; }
    // Must be overridden as well as Kind: the inherited version would call the scoped operation
    // with the asking scope, and each scope would get an instance of its own.
    std::shared_ptr<Engine::Object> Accept(ICallSiteVisitor& visitor,
                                           ServiceProviderEngineScope& scope) const override {
        return visitor.VisitSingletonCallSite(*this, scope);
    }
};

}  // namespace Modules::Tessel::Ioc
