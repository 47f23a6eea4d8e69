/*
 * Starts a list of services strictly one after another. Apply builds every object first, sorts the
 * entries into the queue and calls RegisterService, which takes the head and starts it. The
 * service's callback leads to Complete, which binds the object and calls RegisterService again, or
 * to Fail, which goes on only for a warning. The chain is thus driven by the callbacks, and when
 * services report synchronously these calls nest inside each other.
 */
#include "framework/initialization/InitializationQueue.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Objects.h"
#include "framework/debug/CustomDebug.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/ioc/ServiceBinding.h"
#include "framework/ioc/ServiceFluentDescriptorExtensions.h"
#include "framework/services/Services.h"

namespace Modules::General::InitializationQueue {

using ServicesInitialization::InitializationStatus;

InitializationQueue::InitializationQueue(Tessel::Ioc::IServiceContainer& container)
    : defaultContainer(container) {}

namespace {

// Holds the one slot that Instance fills and ResetInstance empties.
std::unique_ptr<InitializationQueue>& TheInstance() {
    static std::unique_ptr<InitializationQueue> instance;
    return instance;
}

}  // namespace

InitializationQueue& InitializationQueue::Instance() {
    std::unique_ptr<InitializationQueue>& instance = TheInstance();
    if (!instance) {
        // The container is taken at this moment and kept by reference, so a later change of the
        // Services container is seen only after ResetInstance.
        instance = std::make_unique<InitializationQueue>(Services::Container());
    }
    return *instance;
}

void InitializationQueue::ResetInstance() {
    TheInstance().reset();
}

InitializationQueue& InitializationQueue::SetOnComplete(Engine::Action<> callback) {
    onComplete = std::move(callback);
    return *this;
}

InitializationQueue& InitializationQueue::SetOnError(ErrorCallback callback) {
    onError = std::move(callback);
    return *this;
}

InitializationQueue& InitializationQueue::AddService(const Engine::TypeInfo& serviceType,
                                                     Engine::Ref<Engine::GameObject> serviceTemplate,
                                                     Engine::Ref<Engine::ScriptableObject> serviceAsset) {
    // The argument true extends the search to base classes. The check comes before the push, so a
    // refused class leaves the list as it was.
    const auto* attribute = serviceType.GetAttribute<InitQueueServiceAttribute>(true);
    if (attribute == nullptr) {
        throw Engine::ArgumentException("Type " + serviceType.Name() +
                                        " must implement by InitQueueServiceAttribute attribute!");
    }
    // The object stays null here. Apply fills it in on the queue's copy of the entry, so this list
    // holds descriptions and not built services.
    services.push_back(InitializableService{attribute->BindTo(), attribute->Order(), std::move(serviceAsset),
                                            std::move(serviceTemplate), &serviceType, nullptr});
    return *this;
}

void InitializationQueue::Apply(const InitializationQueueConfiguration& configuration) {
    for (const auto& binding : configuration.ServiceBindings()) {
        // Only registered classes can be named: nothing outside the registry is ever built from data.
        const Engine::TypeInfo* serviceType =
            Engine::TypeRegistry::FindByAssemblyQualifiedName(binding.serviceClass);
        if (serviceType == nullptr) {
            CustomDebug::LogError("Type " + binding.serviceClass +
                                  " doesn't exists. Check your Initialization Queue Configurator");
            Engine::Log::Warning("InitializationQueue: the configuration names the service class '" +
                                 binding.serviceClass + "', which does not exist; it is left out");
            continue;
        }
        AddService(*serviceType, binding.serviceTemplate, binding.serviceAsset);
    }
    Apply();
}

void InitializationQueue::Apply() {
    // The queue is rebuilt from the services list, which itself is kept: another Apply builds new
    // objects from the same entries, apart from assets, which are used again.
    queue.clear();
    for (const auto& entry : services) {
        std::shared_ptr<Engine::Object> registerable = Build(entry);
        // An entry that could not be built is left out without an error report, and the others
        // still start.
        if (registerable == nullptr) {
            continue;
        }
        InitializableService& item = queue.emplace_back(entry);
        item.registerable = std::move(registerable);
    }
    // Sorting comes after building, so constructors and template copies run in the order of adding
    // and only the starts follow the order value. Equal orders keep the order of adding: 4, -10, 4
    // becomes -10, the first 4, the second 4.
    std::stable_sort(
        queue.begin(), queue.end(),
        [](const InitializableService& a, const InitializableService& b) { return a.order < b.order; });
    RegisterService();
}

std::shared_ptr<Engine::Object> InitializationQueue::Build(const InitializableService& entry) {
    // A template takes precedence over an asset when an entry has both.
    if (entry.serviceTemplate) {
        Engine::Ref<Engine::GameObject> copy = Engine::Instantiate(entry.serviceTemplate);
        if (!copy) {
            return nullptr;
        }
        // The service is the component of the listed class on the copy, so the template itself is
        // not started. Without such a component the result is null and Apply drops the entry.
        Engine::Ref<Engine::Component> component = copy->GetComponent(*entry.serviceType);
        Engine::DontDestroyOnLoad(copy);
        return component ? component.Lock() : nullptr;
    }
    if (entry.serviceAsset) {
        // The asset itself serves as the service, without a copy.
        return entry.serviceAsset.Lock();
    }
    return entry.serviceType->CreateInstance();
}

void InitializationQueue::RegisterService() {
    if (queue.empty()) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // The entry leaves the queue before the service starts, because a synchronous report calls
    // RegisterService again and must find the next entry at the head. Both callbacks share
    // ownership of it, which keeps it alive until a late report.
    auto item = std::make_shared<const InitializableService>(std::move(queue.front()));
    queue.pop_front();
    OnServicePreInit.Invoke(item->registerable);

    // An object without this interface has nothing to wait for, so it counts as completed at once
    // and is still bound.
    auto service = std::dynamic_pointer_cast<IInitializableService>(item->registerable);
    if (service == nullptr) {
        Complete(*item);
        return;
    }
    service->InitializeService(
        defaultContainer, [this, item] { Complete(*item); },
        ServiceErrorCallback(
            [this, item](std::shared_ptr<IInitializableService> reporter, InitializationStatus status) {
                Fail(*item, std::move(reporter), status);
            }));
}

void InitializationQueue::Complete(const InitializableService& item) {
    if (item.bindTo) {
        // A binding error (the class listed twice, say) must not reach the service that reported its
        // completion: it ends the queue as that service's failure.
        try {
            Tessel::Ioc::ServiceFluentDescriptorExtensions::CreateService(defaultContainer, *item.serviceType)
                .SetImplementationInstance(item.registerable)
                .BindTo(Engine::TypeRegistry::RequireId(*item.bindTo),
                        Tessel::Ioc::ServiceBindingOptions::None)
                .AsSingleton();
        } catch (const std::exception& error) {
            CustomDebug::LogError(error);
            // The status must not be Warning here: Fail would then call Complete again, and the
            // same binding would be tried over and over.
            Fail(item, item.registerable, InitializationStatus::Failed);
            return;
        }
    }
    // Listeners run after the binding and before the next service starts, so they can already find
    // this service in the container if it has an abstraction.
    OnServicePostInit.Invoke();
    RegisterService();
}

void InitializationQueue::Fail(const InitializableService& item, std::shared_ptr<Engine::Object> service,
                               InitializationStatus status) {
    if (onError) {
        onError(std::move(service), status);
    }
    // Without this call nothing takes the next entry, so after any other status the remaining
    // services stay unstarted and onComplete does not run.
    if (status == InitializationStatus::Warning) {
        Complete(item);
    }
}

}  // namespace Modules::General::InitializationQueue
