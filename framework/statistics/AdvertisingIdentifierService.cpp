#include "framework/statistics/AdvertisingIdentifierService.h"

#include <exception>
#include <utility>

#include "engine/core/Object.h"
#include "framework/android/ZqAndroidJavaSingletone.h"
#include "framework/contracts/IHuaweiServices.h"
#include "framework/debug/CustomDebug.h"
#include "framework/extensions/Utilities.h"
#include "framework/scheduler/Scheduler.h"
#include "framework/scheduler/SchedulerTask.h"
#include "framework/services/Services.h"
#include "framework/statistics/PlatformAdvertisingIdentifier.h"

namespace Modules::General {
namespace {

// One request waiting for the platform: answered once, by the platform or by the time-out. It is the
// scheduler target of its time-out.
struct Request : Engine::Object {
    explicit Request(Engine::Action<std::string> callback) : callback(std::move(callback)) {}

    // Answers the caller unless it was answered already.
    void Answer(const std::string& advertisingId) {
        if (std::exchange(answered, true)) {
            return;
        }
        if (auto pending = timeout.lock()) {
            Scheduler::Instance()->UnscheduleTask(pending);
        }
        callback(advertisingId);
    }

    Engine::Action<std::string> callback;
    std::weak_ptr<SchedulerTask> timeout;
    bool answered = false;
};

// What a caller of GetAdvertisingIdentifierAsync waits for; the scheduler target of its poll.
struct AsyncWait : Engine::Object {
    Engine::TaskCompletionSource<std::string> source;
    std::string advertisingId;
    bool received = false;
};

// The identifier of a platform answer that may be used, or the empty text: an error, or an answer with
// ad tracking off (the player opted out), gives none.
std::string UsableIdentifier(const std::string& advertisingId, bool trackingEnabled,
                             const std::string& error) {
    if (!error.empty()) {
        CustomDebug::LogWarningFormat("The advertising identifier request failed: {0}", error);
        return {};
    }
    return trackingEnabled ? advertisingId : std::string();
}

}  // namespace

void AdvertisingIdentifierService::GetAdvertisingIdentifier(Engine::Action<std::string> callback,
                                                            bool shouldResetCachedId) {
    if (shouldResetCachedId) {
        advertisingIdentifier.clear();
    }
    if (!advertisingIdentifier.empty()) {
        callback(advertisingIdentifier);
        return;
    }

    // Made before the request, since the answer is handed over through it from the Java thread.
    const std::shared_ptr<IScheduler> scheduler = Scheduler::Instance();
    auto request = std::make_shared<Request>(std::move(callback));
    const bool accepted = PlatformAdvertisingIdentifier::RequestAdvertisingIdentifierAsync(
        PlatformAdvertisingIdentifier::Handler(
            [self = weak_from_this(), request](const std::string& advertisingId, bool trackingEnabled,
                                               const std::string& error) {
                const std::string usable = UsableIdentifier(advertisingId, trackingEnabled, error);
                if (usable.empty()) {
                    request->Answer(std::string(DefaultAdvertisingId));
                    return;
                }
                // Kept even when the time-out answered the caller already, for the next request; a
                // service that is gone only answers its caller.
                if (auto service = std::dynamic_pointer_cast<AdvertisingIdentifierService>(self.lock())) {
                    service->advertisingIdentifier = usable;
                }
                request->Answer(usable);
            }));
    if (accepted) {
        request->timeout = scheduler->CallMethodWithDelay(
            request, Engine::Action<>([request = std::weak_ptr<Request>(request)] {
                if (auto waiting = request.lock(); waiting && !waiting->answered) {
                    CustomDebug::LogWarningFormat(
                        "The advertising identifier did not come within {0} seconds; going on with the "
                        "default one.",
                        RequestTimeoutSeconds);
                    waiting->Answer(std::string(DefaultAdvertisingId));
                }
            }),
            RequestTimeoutSeconds, true);
        return;
    }
    advertisingIdentifier = UnservedRequestIdentifier(Tessel::PlatformInfo::AndroidTarget());
    request->Answer(advertisingIdentifier);
}

Engine::Task<std::string> AdvertisingIdentifierService::GetAdvertisingIdentifierAsync(
    int32_t delay, bool shouldResetCachedId) {
    auto wait = std::make_shared<AsyncWait>();
    try {
        GetAdvertisingIdentifier(Engine::Action<std::string>([wait](const std::string& advertisingId) {
                                     wait->advertisingId = advertisingId;
                                     wait->received = true;
                                 }),
                                 shouldResetCachedId);
    } catch (...) {
        return Engine::Task<std::string>::FromException(std::current_exception());
    }
    if (wait->received) {
        return Engine::Task<std::string>::FromResult(wait->advertisingId);
    }
    Engine::Task<std::string> task = wait->source.Task();
    // The poll task owns the wait, so dropping it at the answer frees both.
    Scheduler::Instance()->ScheduleMethod(
        wait, Engine::Action<>([wait = std::weak_ptr<AsyncWait>(wait)] {
            const auto waiting = wait.lock();
            if (waiting == nullptr || !waiting->received) {
                return;
            }
            Scheduler::Instance()->UnscheduleAllMethodForTarget(waiting.get());
            waiting->source.TrySetResult(waiting->advertisingId);
        }),
        static_cast<float>(delay) / 1000.0f, true);
    return task;
}

void AdvertisingIdentifierService::InitializeService(
    Tessel::Ioc::IServiceContainer&, Engine::Action<> onCompleteCallback,
    Engine::Action<std::shared_ptr<InitializationQueue::IInitializableService>,
                   ServicesInitialization::InitializationStatus>) {
    try {
        GetAdvertisingIdentifier({}, false);
    } catch (const std::exception& error) {
        CustomDebug::LogErrorFormat("The advertising identifier could not be requested: {0}", error.what());
    }
    onCompleteCallback();
}

std::string AdvertisingIdentifierService::UnservedRequestIdentifier(Tessel::AndroidTarget target) {
    switch (target) {
        case Tessel::AndroidTarget::Amazon:
            return ZqAndroidJavaSingletone<Utilities::Utilities>::CallStatic<Sdk::Java::JavaString>(
                       GetAmazonAdvertisingIdMethodName)
                .value_or(std::string(DefaultAdvertisingId));
        case Tessel::AndroidTarget::Huawei:
            if (const auto huawei = Services::GetService<Abstraction::IHuaweiServices>()) {
                if (auto id = huawei->GetAdvertisingIdentifier()) {
                    return *id;
                }
            }
            return std::string(DefaultAdvertisingId);
        default:
            return std::string(DefaultAdvertisingId);
    }
}

}  // namespace Modules::General
