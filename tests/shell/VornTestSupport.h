/*
 * Puts each test on its own in-memory preferences store and steps the engine one frame at a time.
 * The base set-up runs first, then the analytics hub types are registered and PlayerPrefs is
 * pointed at the store, which the test can also reach directly.
 */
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
#include "tests/shell/ShellFixture.h"

namespace VornTest {

// A fresh process state, registry, clock and in-memory preferences store for every test.
class VornFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RegisterAnalyticsHubTypes();
        Engine::Time::SetMaximumDeltaTime(1.0f);
        store = std::make_shared<Engine::MemoryPrefsStore>();
        Engine::PlayerPrefs::SetStore(store);
    }

    void TearDown() override {
        // The base tear-down runs while the store is still installed, so preferences it touches
        // still go to this test's store.
        ShellFixture::TearDown();
        Engine::PlayerPrefs::SetStore(nullptr);
    }

    // One frame of `seconds` of real time.
    static void Frame(double seconds = 1.0 / 60.0) {
        // Time moves on before the scene runs, so code in the frame sees the new frame's time.
        Engine::Time::BeginFrame(seconds);
        Engine::SceneRuntime::RunFrame();
    }

    std::shared_ptr<Engine::MemoryPrefsStore> store;
};

}  // namespace VornTest
