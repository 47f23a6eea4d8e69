#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/GameObject.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitializationQueueConfiguration.h"
#include "framework/initialization/InitializationStatus.h"
#include "framework/ioc/IServiceContainer.h"

namespace Modules::General::InitializationQueue {

// Brings the framework's services up one after another at start: each listed class is built (from a
// template copy, an asset, or its parameterless constructor), the services are sorted by the order of
// their InitQueueServiceAttribute, and each starts only once the one before it completed. A completed
// service is bound as a singleton under its abstraction, so later services find earlier ones in the
// container. A Warning report goes on; any other error report stops the queue for good.
//
// The queue runs on the thread that applies it and goes on on whatever thread a service reports from;
// services report on the main thread. It must outlive the services it starts.
class InitializationQueue {
public:
    using ErrorCallback =
        Engine::Action<std::shared_ptr<Engine::Object>, ServicesInitialization::InitializationStatus>;

    // One service to start.
    struct InitializableService {
        std::optional<std::type_index> bindTo;
        int32_t order = 0;
        Engine::Ref<Engine::ScriptableObject> serviceAsset;
        Engine::Ref<Engine::GameObject> serviceTemplate;
        const Engine::TypeInfo* serviceType = nullptr;
        std::shared_ptr<Engine::Object> registerable;
    };

    // A queue that binds into `container`, which must outlive it.
    explicit InitializationQueue(Tessel::Ioc::IServiceContainer& container);
    InitializationQueue(const InitializationQueue&) = delete;
    InitializationQueue& operator=(const InitializationQueue&) = delete;

    // The process-wide queue, binding into the container of Services.
    static InitializationQueue& Instance();
    // Drops the process-wide queue, so that the next Instance makes a new one over the Services container
    // of that time. Part of ResetFrameworkState, after Services::Reset.
    static void ResetInstance();

    // Raised after each service completed and was bound.
    Engine::Event<> OnServicePostInit;
    // Raised with each service's object just before it starts.
    Engine::Event<std::shared_ptr<Engine::Object>> OnServicePreInit;

    // Run once the last service completed.
    InitializationQueue& SetOnComplete(Engine::Action<> callback);
    // Run on every error report, before the queue decides whether to go on.
    InitializationQueue& SetOnError(ErrorCallback callback);

    // Adds class T (registered, with an InitQueueServiceAttribute of its own or inherited).
    template <class T>
    InitializationQueue& AddService() {
        return AddService(Engine::TypeRegistry::Require<T>(), {}, {});
    }
    template <class T>
    InitializationQueue& AddService(Engine::Ref<Engine::GameObject> serviceTemplate) {
        return AddService(Engine::TypeRegistry::Require<T>(), std::move(serviceTemplate), {});
    }
    template <class T>
    InitializationQueue& AddService(Engine::Ref<Engine::ScriptableObject> serviceAsset) {
        return AddService(Engine::TypeRegistry::Require<T>(), {}, std::move(serviceAsset));
    }

    // Adds every binding of the configuration, then starts the queue. A class name that names no
    // registered class is logged and skipped; a class without the attribute throws ArgumentException
    // before anything starts.
    void Apply(const InitializationQueueConfiguration& configuration);
    // Builds the services added so far, sorts them and starts the first.
    void Apply();

private:
    using ServiceErrorCallback =
        Engine::Action<std::shared_ptr<IInitializableService>, ServicesInitialization::InitializationStatus>;

    InitializationQueue& AddService(const Engine::TypeInfo& serviceType,
                                    Engine::Ref<Engine::GameObject> serviceTemplate,
                                    Engine::Ref<Engine::ScriptableObject> serviceAsset);
    // The service object of an entry, or none when it cannot be built.
    static std::shared_ptr<Engine::Object> Build(const InitializableService& entry);
    // Starts the head of the queue, or reports the queue complete when it is empty.
    void RegisterService();
    void Complete(const InitializableService& item);
    void Fail(const InitializableService& item, std::shared_ptr<Engine::Object> service,
              ServicesInitialization::InitializationStatus status);

    Tessel::Ioc::IServiceContainer& defaultContainer;
    Engine::Action<> onComplete;
    ErrorCallback onError;
    std::deque<InitializableService> queue;
    std::vector<InitializableService> services;
};

}  // namespace Modules::General::InitializationQueue
