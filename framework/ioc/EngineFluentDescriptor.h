#pragma once

#include <concepts>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "framework/ioc/FluentDescriptorBase.h"
#include "framework/ioc/FluentInterfaces.h"
#include "framework/ioc/IServiceContainer.h"

namespace Modules::Tessel::Ioc {

// The fluent interface of a descriptor whose service is an engine object: a template or an asset
// from the packaged resources, or an object at hand.
template <class T>
class IEngineFluentDescriptor : public IFluentGeneral<IEngineFluentDescriptor<T>>,
                                public IFluentImplementationInstance<IEngineFluentDescriptor<T>, T> {
public:
    virtual IEngineFluentDescriptor& SetPathToResource(std::string pathToResource) = 0;
    virtual IEngineFluentDescriptor& SetReferenceToResource(std::shared_ptr<T> referenceToResource) = 0;
    // Keeps the loaded resource, so that later builds skip the load.
    virtual IEngineFluentDescriptor& SetKeepReferenceToResource(bool keepReference) = 0;
    // When set (the default), every build hands out a new copy of the resource.
    virtual IEngineFluentDescriptor& SetInstantiateOnDemand(bool instantiateOnBuild) = 0;
    // Makes the instance set by SetImplementationInstance the service itself.
    virtual IEngineFluentDescriptor& SetUseInstance() = 0;
};

template <class T>
class EngineFluentDescriptor : public FluentDescriptor<IEngineFluentDescriptor<T>> {
    static_assert(std::derived_from<T, Engine::Object>, "an engine service is an engine object");

public:
    explicit EngineFluentDescriptor(IServiceContainer& container)
        : FluentDescriptor<IEngineFluentDescriptor<T>>(container), resource(std::make_shared<Resource>()) {
        // The factory shares the resource settings, so that they outlive this descriptor for as long as
        // the registration holds the factory, and later setters still reach it.
        this->implementationFactory =
            ServiceFactory([resource = resource](IServiceProvider&) -> std::shared_ptr<Engine::Object> {
                return resource->Build();
            });
    }

    // The object the container hands out: a copy of the resource, or the resource itself.
    std::shared_ptr<Engine::Object> CreateInstance(IServiceProvider&) { return resource->Build(); }

    IEngineFluentDescriptor<T>& SetImplementationInstance(std::shared_ptr<T> value) override {
        this->implementationInstance = std::move(value);
        return *this;
    }
    IEngineFluentDescriptor<T>& SetPathToResource(std::string pathToResource) override {
        std::lock_guard lock(resource->mutex);
        resource->path = std::move(pathToResource);
        return *this;
    }
    IEngineFluentDescriptor<T>& SetReferenceToResource(std::shared_ptr<T> referenceToResource) override {
        std::lock_guard lock(resource->mutex);
        resource->reference = std::move(referenceToResource);
        return *this;
    }
    IEngineFluentDescriptor<T>& SetKeepReferenceToResource(bool keepReference) override {
        std::lock_guard lock(resource->mutex);
        resource->shouldKeepReference = keepReference;
        return *this;
    }
    IEngineFluentDescriptor<T>& SetInstantiateOnDemand(bool instantiateOnBuild) override {
        std::lock_guard lock(resource->mutex);
        resource->shouldInstantiate = instantiateOnBuild;
        return *this;
    }
    IEngineFluentDescriptor<T>& SetUseInstance() override {
        this->implementationFactory = {};
        return *this;
    }

protected:
    // Without an implementation type, T is taken.
    void Build() override {
        if (this->implementationType == nullptr) {
            this->implementationType = &Engine::TypeRegistry::Require<T>();
        }
    }

private:
    struct Resource {
        std::string path;
        // Held strongly: the registration owns what it loaded. A destroyed object counts as none.
        std::shared_ptr<T> reference;
        bool shouldKeepReference = false;
        bool shouldInstantiate = true;
        // Builds may come from several threads; the settings and the kept reference are read and
        // written under it.
        std::mutex mutex;

        std::shared_ptr<Engine::Object> Build() {
            std::lock_guard lock(mutex);
            std::shared_ptr<T> original =
                reference != nullptr && !reference->IsDestroyed() ? reference : nullptr;
            if (original == nullptr) {
                original = Engine::Resources::Load<T>(path);
                if (shouldKeepReference) {
                    reference = original;
                }
            }
            return shouldInstantiate ? Copy(original) : original;
        }

        static std::shared_ptr<Engine::Object> Copy(const std::shared_ptr<T>& original) {
            if constexpr (std::same_as<T, Engine::GameObject> || std::derived_from<T, Engine::Component>) {
                return Engine::Instantiate(Engine::Ref<T>(original)).Lock();
            } else {
                return Engine::Instantiate(original);
            }
        }
    };

    std::shared_ptr<Resource> resource;
};

// New engine-object descriptors over a container; nothing is registered until they are applied.
class EngineFluentDescriptorExtensions {
public:
    template <class T>
    static EngineFluentDescriptor<T> CreateEngineService(IServiceContainer& container) {
        return EngineFluentDescriptor<T>(container);
    }
};

}  // namespace Modules::Tessel::Ioc
