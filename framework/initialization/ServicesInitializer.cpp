#include "framework/initialization/ServicesInitializer.h"

#include <algorithm>
#include <atomic>
#include <typeindex>
#include <utility>

#include "engine/core/Action.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Task.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeNameHelper.h"
#include "engine/core/Workers.h"
#include "framework/debug/CustomDebug.h"
#include "framework/scheduler/Scheduler.h"
#include "framework/services/Services.h"

namespace Modules::General::ServicesInitialization {
namespace {

std::string ClassName(const Engine::Object& service) {
    if (const Engine::TypeInfo* type = Engine::TypeRegistry::Of(&service)) {
        return type->Name();
    }
    return Engine::TypeNameHelper::GetTypeDisplayName(std::type_index(typeid(service)), false);
}

std::string StatusName(InitializationStatus status) {
    const auto value = static_cast<int64_t>(status);
    if (const Engine::TypeInfo* type = Engine::TypeRegistry::Get<InitializationStatus>()) {
        if (auto name = type->EnumName(value)) {
            return *name;
        }
    }
    return std::to_string(value);
}

// Worker tasks are numbered across the process, as a managed runtime numbers its tasks.
std::string NextTaskNumber() {
    static std::atomic<int> next{1};
    return std::to_string(next.fetch_add(1, std::memory_order_relaxed));
}

}  // namespace

ServicesInitializer::ServicesInitializer() {
    // The collection is a member, so it never outlives the raw pointer bound here.
    availableServices.CollectionChanged.Add(
        Engine::Action<const ObservableCollection<IInitializable>&,
                       const NotifyCollectionChangedEventArgs<IInitializable>&>::
            Bind(this, &ServicesInitializer::AvailableServices_OnCollectionChanged));
}

void ServicesInitializer::BeforeInitializationCallback(InitializationStatus) {}

void ServicesInitializer::AfterInitializationCallback(InitializationStatus) {}

void ServicesInitializer::AvailableServices_OnCollectionChanged(
    const ObservableCollection<IInitializable>&, const NotifyCollectionChangedEventArgs<IInitializable>&) {}

std::shared_ptr<ServicesInitializer> ServicesInitializer::Self() {
    return std::dynamic_pointer_cast<ServicesInitializer>(shared_from_this());
}

void ServicesInitializer::Initialize(const std::vector<std::shared_ptr<IInitializable>>& services) {
    if (weak_from_this().expired()) {
        throw Engine::InvalidOperationException("A ServicesInitializer must be owned by a std::shared_ptr.");
    }
    if (services.empty()) {
        BeforeInitializationCallback(InitializationStatus::None);
        OnInitialized.Invoke(InitializationStatus::None);
        return;
    }

    // Every back-end is booked before the first one starts, so that an early report cannot find the
    // set of starting back-ends empty while others are still to come.
    auto startList = std::make_shared<StartList>();
    {
        std::lock_guard lock(serviceInitializationLock);
        // Made here, on the main thread, because the reports that need it come from any thread.
        scheduler = Scheduler::Instance();
        for (const auto& service : services) {
            if (service == nullptr || std::find(initializingServices.begin(), initializingServices.end(),
                                                service) != initializingServices.end()) {
                continue;
            }
            startList->push_back(service);
            initializingServices.push_back(service);
        }
    }
    const bool isConsentAvailable = Services::PrivacyManager() == nullptr;
    StartFrom(std::move(startList), 0, isConsentAvailable);
}

void ServicesInitializer::StartFrom(std::shared_ptr<const StartList> startList, size_t index,
                                    bool isConsentAvailable) {
    for (; index < startList->size(); ++index) {
        const std::shared_ptr<IInitializable>& service = (*startList)[index];
        std::string taskNumber;
        try {
            if (!service->IsAsyncInitializationEnabled()) {
                Start(service, isConsentAvailable);
                continue;
            }
            service->PreInitialize();
            taskNumber = NextTaskNumber();
            Engine::Task<void> task = Engine::Workers::Run(
                [self = Self(), service, isConsentAvailable] { self->Start(service, isConsentAvailable); });
            task.ContinueOnMainThread([self = Self(), startList, index, isConsentAvailable, service,
                                       taskNumber](const Engine::Task<void>& done) {
                if (auto error = done.Exception()) {
                    self->ReportStartError(service, taskNumber, error);
                }
                self->StartFrom(startList, index + 1, isConsentAvailable);
            });
            return;
        } catch (...) {
            ReportStartError(service, taskNumber, std::current_exception());
        }
    }
}

void ServicesInitializer::Start(const std::shared_ptr<IInitializable>& service, bool isConsentAvailable) {
    if (isConsentAvailable) {
        service->SetUserConsent(true);
    }
    // Taken off first, so that a back-end started again reports once, not once per start.
    const auto handler = Engine::Action<std::shared_ptr<IInitializable>, InitializationStatus>::BindWeak(
        std::weak_ptr<ServicesInitializer>(Self()), &ServicesInitializer::ServiceInitializedHandler);
    service->OnServiceInitialized().Remove(handler);
    service->OnServiceInitialized().Add(handler);
    service->Initialize();
}

void ServicesInitializer::ReportStartError(const std::shared_ptr<IInitializable>& service,
                                           const std::string& taskNumber, const std::exception_ptr& error) {
    // No stack trace travels with a C++ exception, so that part of the line stays empty.
    CustomDebug::LogError("Task " + taskNumber + " Exception Message " + Engine::ExceptionMessage(error) +
                          "with StackTrace ");
    ServiceInitializedHandler(service, InitializationStatus::Failed);
}

void ServicesInitializer::ServiceInitializedHandler(std::shared_ptr<IInitializable> service,
                                                    InitializationStatus status) {
    if (service == nullptr) {
        CustomDebug::LogError("A back-end reported its start without naming itself; the report is ignored.");
        return;
    }
    std::lock_guard lock(serviceInitializationLock);
    if (status == InitializationStatus::Failed) {
        isAnyServiceInitializationFailed = true;
        CustomDebug::LogErrorFormat("Service {0} initialized with status {1}", ClassName(*service),
                                    StatusName(status));
        availableServices.Remove(service);
    } else if (!availableServices.Contains(service)) {
        availableServices.Add(service);
    }

    // A report of a back-end that is not starting (a second report) changes the books but does not
    // repeat the combined report.
    const auto starting = std::find(initializingServices.begin(), initializingServices.end(), service);
    if (starting == initializingServices.end()) {
        return;
    }
    initializingServices.erase(starting);
    if (!initializingServices.empty()) {
        return;
    }
    const InitializationStatus combined =
        isAnyServiceInitializationFailed ? InitializationStatus::Failed : InitializationStatus::Success;
    // The scheduler takes only its own short lock here and holds none while a task runs, so calling it
    // under this lock cannot deadlock.
    std::shared_ptr<ServicesInitializer> self = Self();
    scheduler->CallMethodWithDelay(
        self, Engine::Action<>([self, combined] { self->ReportInitialized(combined); }), 0.0f, false);
}

void ServicesInitializer::ReportInitialized(InitializationStatus status) {
    BeforeInitializationCallback(status);
    OnInitialized.Invoke(status);
    AfterInitializationCallback(status);
}

}  // namespace Modules::General::ServicesInitialization
