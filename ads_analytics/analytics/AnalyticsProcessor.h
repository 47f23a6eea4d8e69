#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/TypeNameHelper.h"
#include "framework/contracts/IAnalyticsManagerSettings.h"
#include "framework/contracts/IAnalyticsProcessor.h"
#include "framework/contracts/IEventsSamplingService.h"
#include "framework/debug/CustomDebug.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/ServicesInitializer.h"

namespace Modules::Analytics {

// The start-up service that brings up the analytics back-ends listed in the analytics settings (each
// handed the device id first) and fans events and user properties out to those that came up. A back-end
// that fails leaves the others working, so the start reports Warning to the queue rather than stopping the
// game. Must be owned by a std::shared_ptr; sends run on the main thread.
class AnalyticsProcessor : public General::ServicesInitialization::ServicesInitializer,
                           public virtual General::Abstraction::IAnalyticsProcessor,
                           public virtual General::InitializationQueue::IInitializableService {
public:
    using InitializationStatus = General::ServicesInitialization::InitializationStatus;

    void InitializeService(Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
                           Engine::Action<std::shared_ptr<IInitializableService>, InitializationStatus>
                               onErrorCallback) override;

    // Hands every back-end the device id, then starts them in turn.
    virtual void Initialize(
        const std::vector<std::shared_ptr<General::Abstraction::IAnalyticsService>>& analyticsServices);

    // The back-end that came up with exactly the concrete type T, else none (logged).
    template <class T>
    std::shared_ptr<T> GetService() {
        if (auto service = std::dynamic_pointer_cast<T>(FindService(typeid(T)))) {
            return service;
        }
        General::CustomDebug::LogErrorFormat("Service with type {0} is empty",
                                             Engine::TypeNameHelper::GetTypeDisplayName<T>(false));
        return nullptr;
    }

    void SendEvent(const std::string& eventName,
                   const std::optional<General::Abstraction::AnalyticsParameters>& parameters) override;
    void SendEvent(const Engine::TypeInfo& type, const std::string& eventName,
                   const std::optional<General::Abstraction::AnalyticsParameters>& parameters) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetUserProperty(const Engine::TypeInfo& type, const std::string& propertyName,
                         const std::string& propertyValue) override;

protected:
    void AfterInitializationCallback(InitializationStatus initializationStatus) override;
    void AvailableServices_OnCollectionChanged(
        const General::ObservableCollection<General::ServicesInitialization::IInitializable>& sender,
        const General::NotifyCollectionChangedEventArgs<General::ServicesInitialization::IInitializable>&
            change) override;

private:
    using ServiceEntry = std::pair<std::type_index, std::shared_ptr<General::Abstraction::IAnalyticsService>>;

    std::shared_ptr<General::Abstraction::IAnalyticsService> FindService(std::type_index type);
    // The back-ends that came up, in the order they did, copied under the books' lock.
    std::vector<ServiceEntry> AvailableEntries();
    // Whether the sampling service (when there is one) lets this event or property name through to the
    // back-end of that type.
    bool IsEventSendingAvailable(std::type_index type, const std::string& eventName);

    // Guarded by serviceInitializationLock: back-ends may report from any thread.
    Engine::OrderedMap<std::type_index, std::shared_ptr<General::Abstraction::IAnalyticsService>>
        availableAnalyticsServices;
    std::shared_ptr<General::Abstraction::IEventsSamplingService> eventsSamplingService;
};

}  // namespace Modules::Analytics
