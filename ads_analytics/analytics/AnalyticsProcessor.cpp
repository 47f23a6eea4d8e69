/*
 * Starts the analytics back-ends and routes events and user properties to them. InitializeService
 * takes the list from the settings and listens for the outcome, Initialize waits for the device id
 * before handing the list to the base initializer, and the collection handler files services under
 * their concrete type as they become available. Sends work on that map: a broadcast walks a copy
 * of it, a typed send looks up one entry, and both ask the sampling service first. An event sent
 * before a back-end is in the map does not reach it and is not kept here.
 */
#include "ads_analytics/analytics/AnalyticsProcessor.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "ads_analytics/analytics/CommonGameAnalyticsTracker.h"
#include "framework/ioc/ServiceProviderExtension.h"
#include "framework/services/Services.h"
#include "framework/statistics/DeviceInfo.h"

namespace Modules::Analytics {

using General::CustomDebug;
using General::Abstraction::AnalyticsParameters;
using General::Abstraction::IAnalyticsManagerSettings;
using General::Abstraction::IAnalyticsService;
using General::ServicesInitialization::IInitializable;

namespace {

// The full name that the sampling service and the error lines know a service type by.
std::string FullNameOf(std::type_index type) {
    if (const Engine::TypeInfo* info = Engine::TypeRegistry::Find(type)) {
        return info->FullName();
    }
    return Engine::TypeNameHelper::GetTypeDisplayName(type, true);
}

}  // namespace

void AnalyticsProcessor::InitializeService(
    Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
    Engine::Action<std::shared_ptr<IInitializableService>, InitializationStatus> onErrorCallback) {
    const auto self = std::dynamic_pointer_cast<AnalyticsProcessor>(shared_from_this());
    auto* provider = dynamic_cast<Tessel::Ioc::IServiceProvider*>(&container);
    // A container that is not also a service provider gives the same null as one without settings;
    // both are reported as Failed before anything is subscribed or started.
    const auto settings =
        provider != nullptr
            ? Tessel::Ioc::ServiceProviderExtension::GetService<IAnalyticsManagerSettings>(*provider)
            : nullptr;
    if (settings == nullptr) {
        onErrorCallback(self, InitializationStatus::Failed);
        return;
    }

    // The handler must remove itself, but its token exists only once Add returns, so both sides
    // share a token object that is filled in afterwards. The processor is held weakly because the
    // event is its own: a strong pointer would keep it alive through its own handler.
    auto token = std::make_shared<Engine::EventToken>();
    *token = OnInitialized.Add(Engine::Action<InitializationStatus>(
        [weakSelf = std::weak_ptr<AnalyticsProcessor>(self), token, onCompleteCallback,
         onErrorCallback](InitializationStatus status) {
            const auto processor = weakSelf.lock();
            if (processor == nullptr) {
                return;
            }
            // Unsubscribing first makes the report a single one: a later round of initialization
            // cannot call the queue's callbacks again.
            processor->OnInitialized.Remove(*token);
            if (status == InitializationStatus::Failed || status == InitializationStatus::Warning) {
                // The game goes on with the back-ends that did come up.
                CustomDebug::LogWarning("Analytics started without every back-end");
                onErrorCallback(processor, InitializationStatus::Warning);
            } else {
                onCompleteCallback();
            }
        }));
    // Comes after the subscription, so that an outcome raised during this call still finds the
    // handler.
    Initialize(settings->Services());
}

void AnalyticsProcessor::Initialize(
    const std::vector<std::shared_ptr<IAnalyticsService>>& analyticsServices) {
    const auto self = std::dynamic_pointer_cast<AnalyticsProcessor>(shared_from_this());
    // The callback holds a strong pointer so that the processor lives until the device id arrives.
    // A null entry in the list gets no id but is still passed on to the base.
    General::DeviceInfo::RequestDeviceId(
        Engine::Action<std::string>([self, analyticsServices](const std::string& deviceId) {
            std::vector<std::shared_ptr<IInitializable>> services;
            for (const auto& service : analyticsServices) {
                if (service != nullptr) {
                    service->SetDeviceId(deviceId);
                }
                services.push_back(service);
            }
            self->ServicesInitializer::Initialize(services);
        }));
}

void AnalyticsProcessor::AfterInitializationCallback(InitializationStatus initializationStatus) {
    ServicesInitializer::AfterInitializationCallback(initializationStatus);
    CommonGameAnalyticsTracker::Initialize();
}

void AnalyticsProcessor::AvailableServices_OnCollectionChanged(
    const General::ObservableCollection<IInitializable>&,
    const General::NotifyCollectionChangedEventArgs<IInitializable>& change) {
    const auto service = std::dynamic_pointer_cast<IAnalyticsService>(change.Item);
    if (service == nullptr) {
        return;
    }
    // Dereferencing gives the run-time class, not IAnalyticsService, so a lookup has to name
    // exactly that class: asking by an interface or a base finds nothing.
    const std::type_index type(typeid(*service));
    if (change.Action == General::NotifyCollectionChangedAction::Add) {
        if (availableAnalyticsServices.ContainsKey(type)) {
            CustomDebug::LogErrorFormat("A second analytics service of type {0} is ignored",
                                        FullNameOf(type));
            return;
        }
        availableAnalyticsServices.Add(type, service);
    } else if (change.Action == General::NotifyCollectionChangedAction::Remove) {
        availableAnalyticsServices.Remove(type);
    }
}

std::shared_ptr<IAnalyticsService> AnalyticsProcessor::FindService(std::type_index type) {
    std::lock_guard lock(serviceInitializationLock);
    // Find returns a pointer into the map, so the shared pointer is copied before the lock is
    // released; the copy stays valid even if the entry is then removed.
    const auto* found = availableAnalyticsServices.Find(type);
    return found != nullptr ? *found : nullptr;
}

std::vector<AnalyticsProcessor::ServiceEntry> AnalyticsProcessor::AvailableEntries() {
    std::lock_guard lock(serviceInitializationLock);
    std::vector<ServiceEntry> entries;
    for (const auto& [type, service] : availableAnalyticsServices) {
        entries.emplace_back(type, service);
    }
    return entries;
}

// Blocks on an exact name match only. While there is no sampling service everything passes, and
// the service is asked for again at the next call. With blocking on and "level_start" in the list,
// that name returns false and "level_finish" returns true.
bool AnalyticsProcessor::IsEventSendingAvailable(std::type_index type, const std::string& eventName) {
    if (eventsSamplingService == nullptr) {
        eventsSamplingService = General::Services::EventsSamplingService();
        if (eventsSamplingService == nullptr) {
            return true;
        }
    }
    const std::string moduleName = FullNameOf(type);
    if (!eventsSamplingService->IsBlockingEventsEnabledForModule(moduleName)) {
        return true;
    }
    const std::vector<std::string> blocked =
        eventsSamplingService->FindBlockedEventsListForModule(moduleName);
    return std::find(blocked.begin(), blocked.end(), eventName) == blocked.end();
}

void AnalyticsProcessor::SendEvent(const std::string& eventName,
                                   const std::optional<AnalyticsParameters>& parameters) {
    // Walking a copy leaves the lock free while the back-ends run, so a service added or removed
    // meanwhile does not disturb the loop.
    for (const auto& [type, service] : AvailableEntries()) {
        if (IsEventSendingAvailable(type, eventName)) {
            service->SendEvent(eventName, parameters);
        }
    }
}

void AnalyticsProcessor::SendEvent(const Engine::TypeInfo& type, const std::string& eventName,
                                   const std::optional<AnalyticsParameters>& parameters) {
    // The filter comes before the lookup, so a blocked event for a service that is not there ends
    // quietly, without the error below.
    if (!IsEventSendingAvailable(type.Id(), eventName)) {
        return;
    }
    if (const auto service = FindService(type.Id())) {
        service->SendEvent(eventName, parameters);
        return;
    }
    CustomDebug::LogErrorFormat("Can't send event to service with type {0}. Service is not available",
                                type.FullName());
}

void AnalyticsProcessor::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    for (const auto& [type, service] : AvailableEntries()) {
        if (IsEventSendingAvailable(type, propertyName)) {
            service->SetUserProperty(propertyName, propertyValue);
        }
    }
}

void AnalyticsProcessor::SetUserProperty(const Engine::TypeInfo& type, const std::string& propertyName,
                                         const std::string& propertyValue) {
    if (!IsEventSendingAvailable(type.Id(), propertyName)) {
        return;
    }
    if (const auto service = FindService(type.Id())) {
        service->SetUserProperty(propertyName, propertyValue);
        return;
    }
    CustomDebug::LogErrorFormat("Can't set property in service with type {0}. Service is not available",
                                type.FullName());
}

}  // namespace Modules::Analytics
