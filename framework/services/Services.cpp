#include "framework/services/Services.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace Modules::General {

// The container, then one cache per well-known contract. The cache fields are read without a lock
// from any thread; a cache is set once, with the first service found, until Reset.
struct Services::State {
    // Made on first use, so that the framework's types are registered by then; replaced by Reset.
    // `current` is the container in use, read without the mutex; the mutex guards making and replacing it.
    std::mutex containerMutex;
    std::unique_ptr<Tessel::Ioc::ServiceContainer> container;
    std::atomic<Tessel::Ioc::ServiceContainer*> current{nullptr};
    std::atomic<std::shared_ptr<Abstraction::IAdvertisingManager>> advertisingManager;
    std::atomic<std::shared_ptr<Abstraction::ISoundManager>> soundManager;
    std::atomic<std::shared_ptr<Abstraction::IAbTestService>> abTestService;
    std::atomic<std::shared_ptr<Abstraction::IAdvertisingManagerSettings>> advertisingManagerSettings;
    std::atomic<std::shared_ptr<Abstraction::IStatisticsManager>> statisticsManager;
    std::atomic<std::shared_ptr<Abstraction::IAtTrackingManager>> atTrackingManager;
    std::atomic<std::shared_ptr<Abstraction::IAnalyticsManager>> analyticsManager;
    std::atomic<std::shared_ptr<Abstraction::IAnalyticsProcessor>> analyticsProcessor;
    std::atomic<std::shared_ptr<Abstraction::IAnalyticsManagerSettings>> analyticsManagerSettings;
    std::atomic<std::shared_ptr<Abstraction::IPrivacyManager>> privacyManager;
    std::atomic<std::shared_ptr<Abstraction::ISystemPopupService>> systemPopupService;
    std::atomic<std::shared_ptr<Abstraction::IEventsSamplingService>> eventsSamplingService;
};

namespace {

// The cached service, or the container's answer, which is kept only when there is one.
template <class T>
std::shared_ptr<T> Cached(std::atomic<std::shared_ptr<T>>& cache) {
    std::shared_ptr<T> cached = cache.load(std::memory_order_acquire);
    if (cached != nullptr) {
        return cached;
    }
    std::shared_ptr<T> found = Services::GetService<T>();
    if (found == nullptr) {
        return nullptr;
    }
    // Another thread may have stored its answer meanwhile; the first one stored stays.
    return cache.compare_exchange_strong(cached, found, std::memory_order_acq_rel) ? found : cached;
}

}  // namespace

Services::State& Services::TheState() {
    // Never destroyed: registered services live as long as the process, and code running at exit may
    // still ask for them.
    static State* const state = new State();
    return *state;
}

Tessel::Ioc::ServiceContainer& Services::TheContainer() {
    State& state = TheState();
    if (Tessel::Ioc::ServiceContainer* container = state.current.load(std::memory_order_acquire)) {
        return *container;
    }
    std::lock_guard lock(state.containerMutex);
    if (!state.container) {
        state.container = std::make_unique<Tessel::Ioc::ServiceContainer>();
        state.current.store(state.container.get(), std::memory_order_release);
    }
    return *state.container;
}

void Services::Reset() {
    State& state = TheState();
    std::unique_ptr<Tessel::Ioc::ServiceContainer> old;
    {
        std::lock_guard lock(state.containerMutex);
        state.current.store(nullptr, std::memory_order_release);
        old = std::move(state.container);
    }
    state.advertisingManager.store(nullptr);
    state.soundManager.store(nullptr);
    state.abTestService.store(nullptr);
    state.advertisingManagerSettings.store(nullptr);
    state.statisticsManager.store(nullptr);
    state.atTrackingManager.store(nullptr);
    state.analyticsManager.store(nullptr);
    state.analyticsProcessor.store(nullptr);
    state.analyticsManagerSettings.store(nullptr);
    state.privacyManager.store(nullptr);
    state.systemPopupService.store(nullptr);
    state.eventsSamplingService.store(nullptr);
    // Released last: a service's destructor that asks the registry finds a new, empty container.
    old.reset();
}

Tessel::Ioc::IServiceContainer& Services::Container() {
    return TheContainer();
}

std::shared_ptr<Abstraction::IAdvertisingManager> Services::AdvertisingManager() {
    return Cached(TheState().advertisingManager);
}

std::shared_ptr<Abstraction::ISoundManager> Services::SoundManager() {
    return Cached(TheState().soundManager);
}

std::shared_ptr<Abstraction::IAbTestService> Services::AbTestService() {
    return Cached(TheState().abTestService);
}

std::shared_ptr<Abstraction::IAdvertisingManagerSettings> Services::AdvertisingManagerSettings() {
    return Cached(TheState().advertisingManagerSettings);
}

std::shared_ptr<Abstraction::IStatisticsManager> Services::StatisticsManager() {
    return Cached(TheState().statisticsManager);
}

std::shared_ptr<Abstraction::IAtTrackingManager> Services::AtTrackingManager() {
    return Cached(TheState().atTrackingManager);
}

std::shared_ptr<Abstraction::IAnalyticsManager> Services::AnalyticsManager() {
    return Cached(TheState().analyticsManager);
}

std::shared_ptr<Abstraction::IAnalyticsProcessor> Services::AnalyticsProcessor() {
    return Cached(TheState().analyticsProcessor);
}

std::shared_ptr<Abstraction::IAnalyticsManagerSettings> Services::AnalyticsManagerSettings() {
    return Cached(TheState().analyticsManagerSettings);
}

std::shared_ptr<Abstraction::IPrivacyManager> Services::PrivacyManager() {
    return Cached(TheState().privacyManager);
}

std::shared_ptr<Abstraction::ISystemPopupService> Services::SystemPopupService() {
    return Cached(TheState().systemPopupService);
}

std::shared_ptr<Abstraction::IEventsSamplingService> Services::EventsSamplingService() {
    return Cached(TheState().eventsSamplingService);
}

}  // namespace Modules::General
