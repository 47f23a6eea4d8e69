#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneRuntime.h"
#include "sdk/product_analytics/ProductAnalyticsSdk.h"
#include "sdk/social/SocialSdk.h"
#include "shell/analytics/AnalyticsHubRegistration.h"
#include "shell/analytics/AppMetricaAPI.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/ExtensionsBase.h"
#include "shell/vorn/StaticContainer.h"

namespace VornTest {

// Back to a process without any registered service: the scene, the static registry, the cached services
// and time, the analytics set-up and its SDKs, the clocks and the application's answers.
inline void ResetVornState() {
    Engine::SceneRuntime::Reset();
    Vorn::StaticContainer::Reset();
    Vorn::BehaviourBase::ResetCachedServices();
    Vorn::ExtensionsBase::ResetCachedTime();
    Vorn::AppMetricaAPI::ResetStatics();
    Sdk::ProductAnalytics::ProductAnalyticsSdk::Reset();
    Sdk::Social::SocialSdk::Reset();
    Engine::Time::Reset();
    Engine::Clock::SetSource({});
    Engine::Application::Reset();
}

// A fresh registry, scene, clock and in-memory preferences store for every test.
class VornFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnalyticsHubTypes();
        ResetVornState();
        Engine::Time::SetMaximumDeltaTime(1.0f);
        store = std::make_shared<Engine::MemoryPrefsStore>();
        Engine::PlayerPrefs::SetStore(store);
    }

    void TearDown() override {
        ResetVornState();
        Engine::PlayerPrefs::SetStore(nullptr);
    }

    // One frame of `seconds` of real time.
    static void Frame(double seconds = 1.0 / 60.0) {
        Engine::Time::BeginFrame(seconds);
        Engine::SceneRuntime::RunFrame();
    }

    std::shared_ptr<Engine::MemoryPrefsStore> store;
};

}  // namespace VornTest
