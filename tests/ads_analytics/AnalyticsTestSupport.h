/*
 * Shared base for the analytics tests: recording back-ends and a fixture that replaces the
 * process-wide state they touch. The template number of FakeService has no use in its body; it
 * makes FakeService<1> and FakeService<2> distinct types, which the type registry and typed sends
 * can tell apart. AnalyticsFixture sets up the registry, preference store and log capture before a
 * test, and afterwards removes the services added through Bind. Derived fixtures call its SetUp
 * first and its TearDown last.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ads_analytics/AdsAnalyticsRegistration.h"
#include "ads_analytics/analytics/CommonGameAnalyticsTracker.h"
#include "engine/core/TypeInfo.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneRuntime.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "framework/contracts/IAnalyticsManagerSettings.h"
#include "framework/debug/CustomDebug.h"
#include "framework/ioc/ServiceDescriptor.h"
#include "framework/scheduler/Scheduler.h"
#include "framework/services/Services.h"
#include "framework/statistics/DeviceInfo.h"
#include "tests/ads_analytics/AdsAnalyticsFixture.h"

namespace AnalyticsTest {

using Modules::General::Abstraction::AnalyticsParameters;
using Modules::General::ServicesInitialization::IInitializable;
using Modules::General::ServicesInitialization::InitializationStatus;

// An analytics back-end that notes every call as one line and reports its start with a chosen status.
template <int N>
class FakeService : public virtual Modules::General::Abstraction::IAnalyticsService {
public:
    // The status is fixed at construction, so a test scripts a failing back-end by passing Failed
    // here.
    explicit FakeService(InitializationStatus report = InitializationStatus::Success) : report(report) {}

    bool IsAsyncWorkAvailable() const override { return false; }
    void SetDeviceId(const std::string& userId) override { calls.push_back("SetDeviceId " + userId); }
    Engine::Event<std::shared_ptr<IInitializable>, InitializationStatus>& OnServiceInitialized() override {
        return onServiceInitialized;
    }
    bool IsAsyncInitializationEnabled() const override { return false; }
    // Neither this call nor SetUserConsent adds a line, so expected call lists don't show them.
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    // Reports on the caller's stack, before returning. The line is noted first, so it precedes
    // anything a listener sends in response. shared_from_this needs an owner, so create the fake
    // with make_shared.
    void Initialize() override {
        calls.push_back("Initialize");
        onServiceInitialized.Invoke(std::dynamic_pointer_cast<IInitializable>(shared_from_this()), report);
    }
    // Writes one line such as "SendEvent level_start level=1". Absent and empty parameters give
    // the same line.
    void SendEvent(const std::string& eventName,
                   const std::optional<AnalyticsParameters>& parameters) override {
        std::string line = "SendEvent " + eventName;
        if (parameters) {
            for (const auto& [key, value] : *parameters) {
                line += " " + key + "=" + value;
            }
        }
        calls.push_back(line);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        calls.push_back("SetUserProperty " + name + "=" + value);
    }

    // Lines in order of arrival. There is no lock, so the fake must be called from one thread at a
    // time.
    std::vector<std::string> calls;

private:
    InitializationStatus report;
    Engine::Event<std::shared_ptr<IInitializable>, InitializationStatus> onServiceInitialized;
};

using FirstService = FakeService<1>;
using SecondService = FakeService<2>;

// A fresh memory store, scene, scheduler and device id for every test, the ads and analytics types
// registered, the framework's log lines collected, and services bound in Services taken off again.
class AnalyticsFixture : public AdsAnalyticsFixture {
protected:
    void SetUp() override {
        AdsAnalyticsFixture::SetUp();
        RegisterAdsAnalyticsTypes();
        Engine::TypeRegistry::Register<FirstService>("Tests", "FirstService", "Tests")
            .Interface<Modules::General::Abstraction::IAnalyticsService>();
        Engine::TypeRegistry::Register<SecondService>("Tests", "SecondService", "Tests")
            .Interface<Modules::General::Abstraction::IAnalyticsService>();
        // Kept in a field as well as in PlayerPrefs so that tests can count flushes and simulate a
        // restart.
        store = std::make_shared<Engine::MemoryPrefsStore>();
        Engine::PlayerPrefs::SetStore(store);
        // Created last, so the capture holds what a test causes and not what the set-up logs.
        debugLog = std::make_unique<Modules::General::CustomDebugCapture>();
    }

    // The container and PlayerPrefs are static and would carry this test's services and store into
    // the next one.
    void TearDown() override {
        AdsAnalyticsFixture::TearDown();
        for (const auto& descriptor : bound) {
            Modules::General::Services::Container().RemoveService(descriptor);
        }
        debugLog.reset();
        Engine::PlayerPrefs::SetStore(nullptr);
    }

    // Binds the object in Services under I, as the start-up queue does, until the end of the test.
    template <class I>
    void Bind(const std::shared_ptr<Engine::Object>& service) {
        bound.emplace_back(service, std::vector<Modules::Tessel::Ioc::ServiceBinding>{
                                        {&Engine::TypeRegistry::Require<I>(),
                                         Modules::Tessel::Ioc::ServiceBindingOptions::None}});
        Modules::General::Services::Container().AddService(bound.back());
    }

    // Moves the clock on by 1/60 second, about 16.7 ms, before running the scene's frame. Work
    // that needs several frames needs several calls.
    void Frame() {
        Engine::Time::BeginFrame(1.0 / 60.0);
        Engine::SceneRuntime::RunFrame();
    }

    std::shared_ptr<Engine::MemoryPrefsStore> store;
    // What CustomDebug wrote during the test.
    std::unique_ptr<Modules::General::CustomDebugCapture> debugLog;

private:
    std::vector<Modules::Tessel::Ioc::ServiceDescriptor<>> bound;
};

}  // namespace AnalyticsTest
