#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "ads_analytics/advertising/IAdvertisingService.h"
#include "ads_analytics/mediation/MaxUtils.h"
#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/MainThread.h"
#include "framework/scheduler/IScheduler.h"
#include "framework/scheduler/Scheduler.h"
#include "sdk/mediation/MediationTypes.h"

namespace Modules::Max {

// What the three mediation implementors share on top of their format base: the load bookkeeping (dates,
// failed attempts, the availability flag), the load answers with their unlimited retry, the paid
// impressions, and the road of the SDK's callbacks to the main thread: a callback that arrives there is
// handled at once, one that arrives on another thread is handed over through the scheduler. Retries and
// hand-offs are scheduler tasks with the implementor as target, so it must be owned by a std::shared_ptr.
template <class FormatBase>
class MaxModuleImplementor : public FormatBase {
public:
    using Result = General::Abstraction::AdActionResultType;

    // Failed loads retry after 2 to the power of the attempts, at most this power, in seconds.
    static constexpr int32_t MaxRetryPower = 6;

    MaxModuleImplementor(const MaxModuleImplementor&) = delete;
    MaxModuleImplementor& operator=(const MaxModuleImplementor&) = delete;
    ~MaxModuleImplementor() override { Unsubscribe(); }

    // Milliseconds from the start of the last load, and from its answer, to now (halves to even).
    [[nodiscard]] int32_t ResponseDelay() const { return MillisecondsSince(requestDate); }
    [[nodiscard]] int32_t ShowDelay() const { return MillisecondsSince(responseDate); }

    // Leaves the SDK's callbacks and drops the scheduled reloads and hand-offs; the owning service calls it
    // when it goes, so that nothing of this implementor runs after it.
    void Shutdown() {
        Unsubscribe();
        scheduler->UnscheduleAllMethodForTarget(this);
    }

    int32_t retryAttempt = 0;
    Engine::DateTime requestDate = Engine::DateTime::Now();
    Engine::DateTime responseDate = Engine::DateTime::Now();

protected:
    // `load` is the implementor's own load operation, which the retry calls.
    MaxModuleImplementor(General::Abstraction::IAdvertisingService& service, Engine::Action<> load)
        : FormatBase(service), scheduler(General::Scheduler::Instance()), load(std::move(load)) {}

    // Subscribes `handler` to one of the SDK's callbacks, on the main thread.
    template <class... Args, class Handler>
    void Listen(Engine::Event<Args...>& callback, Handler handler) {
        const Engine::EventToken token = callback.Add(Engine::Action<Args...>([this, handler](Args... args) {
            if (Engine::MainThread::IsCurrent()) {
                handler(args...);
                return;
            }
            // An implementor on its way out (no owner left) takes no more work.
            std::shared_ptr<Engine::Object> self = this->weak_from_this().lock();
            if (self == nullptr) {
                return;
            }
            scheduler->CallMethodWithDelay(
                std::move(self),
                Engine::Action<>([handler, copies = std::make_tuple(std::decay_t<Args>(args)...)] {
                    std::apply(handler, copies);
                }),
                0.0f, true);
        }));
        subscriptions.emplace_back([&callback, token] { callback.Remove(token); });
    }

    // A load started: the flag is cleared and the request time noted.
    void BeginLoad() {
        available = false;
        requestDate = Engine::DateTime::Now();
    }

    void HandleLoaded(const Sdk::Mediation::AdInfo& ad) {
        available = true;
        retryAttempt = 0;
        responseDate = Engine::DateTime::Now();
        this->Invoke_OnAdRespond(ResponseDelay(), Result::Success, "", ad.adUnitId);
    }

    void HandleLoadFailed(const std::string& adUnitId, const Sdk::Mediation::ErrorInfo& error) {
        responseDate = Engine::DateTime::Now();
        ++retryAttempt;
        const auto delay = static_cast<float>(1 << std::min(MaxRetryPower, retryAttempt));
        scheduler->CallMethodWithDelay(this->shared_from_this(), load, delay, false);
        this->Invoke_OnAdRespond(ResponseDelay(), Result::Error, Describe(error), adUnitId);
    }

    void HandleRevenuePaid(const Sdk::Mediation::AdInfo& ad) {
        this->Invoke_OnImpressionDataReceive(MaxUtils::GetRevenueInfo(this->AdModule(), ad), ad.adUnitId,
                                             static_cast<float>(ad.revenue));
    }

    // The SDK's message, " Info: " and its account of the failure.
    [[nodiscard]] static std::string Describe(const Sdk::Mediation::ErrorInfo& error) {
        return error.message + " Info: " + error.adLoadFailureInfo;
    }

    std::shared_ptr<General::IScheduler> scheduler;
    // An ad is loaded and ready.
    bool available = false;

private:
    [[nodiscard]] static int32_t MillisecondsSince(const Engine::DateTime& start) {
        const double rounded = std::nearbyint((Engine::DateTime::Now() - start).TotalMilliseconds());
        return static_cast<int32_t>(
            std::clamp(rounded, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
    }

    void Unsubscribe() {
        for (const auto& unsubscribe : std::exchange(subscriptions, {})) {
            unsubscribe();
        }
    }

    Engine::Action<> load;
    std::vector<std::function<void()>> subscriptions;
};

}  // namespace Modules::Max
