#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ads_analytics/AdsAnalyticsRegistration.h"
#include "ads_analytics/advertising/IEventAds.h"
#include "ads_analytics/mediation/MediationRegistration.h"
#include "ads_analytics/mediation/ZqMaxManager.h"
#include "ads_analytics/mediation/ZqMaxSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/MainThread.h"
#include "engine/core/TimeSpan.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneRuntime.h"
#include "framework/debug/CustomDebug.h"
#include "framework/scheduler/Scheduler.h"
#include "sdk/journal/Journal.h"
#include "sdk/mediation/MediationSdk.h"
#include "tests/ads_analytics/AdsAnalyticsFixture.h"

namespace MediationTest {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;

// Every event an implementor raises, one line each: the event's name, then its arguments after the
// service and the module, separated by "|" ("Hide|Skip||unit|Default|watched").
class EventLog {
public:
    void Listen(Modules::Advertising::IEventAds& ads) {
        using Service = Modules::Advertising::IEventAds::Service;
        ads.OnImpressionDataReceive().Add(
            [this](Service, AdModule, const std::string& json, const std::string& id, float revenue) {
                Note("Impression|" + id + "|" + std::to_string(revenue) + "|" + json);
            });
        ads.OnAdRequested().Add(
            [this](Service, AdModule, const std::string& id) { Note("Requested|" + id); });
        ads.OnAdRespond().Add([this](Service, AdModule, int32_t delay, AdActionResultType result,
                                     const std::string& error, const std::string& id) {
            Note("Respond|" + std::to_string(delay) + "|" + ToString(result) + "|" + error + "|" + id);
        });
        ads.OnAdShow().Add([this](Service, AdModule, AdActionResultType result, int32_t delay,
                                  const std::string& error, const std::string& id) {
            Note("Show|" + ToString(result) + "|" + std::to_string(delay) + "|" + error + "|" + id);
        });
        ads.OnAdStarted().Add([this](Service, AdModule, AdActionResultType result, int32_t delay,
                                     const std::string& error, const std::string& id) {
            Note("Started|" + ToString(result) + "|" + std::to_string(delay) + "|" + error + "|" + id);
        });
        ads.OnAdHide().Add([this](Service, AdModule, AdActionResultType result, const std::string& error,
                                  const std::string& id, const std::string& placement,
                                  const std::string& word) {
            Note("Hide|" + ToString(result) + "|" + error + "|" + id + "|" + placement + "|" + word);
        });
        ads.OnAdClick().Add([this](Service, AdModule, const std::string& id) { Note("Click|" + id); });
        ads.OnAdExpire().Add([this](Service, AdModule, int32_t delay, const std::string& id) {
            Note("Expire|" + std::to_string(delay) + "|" + id);
        });
    }

    // The lines since the last Take, and forgets them.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(lines, {});
    }

private:
    void Note(std::string line) {
        EXPECT_TRUE(Engine::MainThread::IsCurrent()) << line;
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }

    std::mutex mutex;
    std::vector<std::string> lines;
};

// A fresh memory store, scene, scheduler and SDK for every test, a wall clock that moves only when a test
// moves `now`, the shipped assets as the resource root and the process-wide mediation settings set to known
// values. A frame runs as the desktop host runs it: the main-thread queue, the SDK's tick, then the scene
// (and with it the scheduler).
class MediationFixture : public AdsAnalyticsFixture {
protected:
    static constexpr double kFrameSeconds = 0.25;

    void SetUp() override {
        AdsAnalyticsFixture::SetUp();
        RegisterAdsAnalyticsTypes();
        Modules::RegisterMediationTypes();
        Engine::PlayerPrefs::SetStore(store);
        previousRoot = Engine::Resources::root();
        Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
        Engine::Clock::SetSource([this] { return now; });

        // The settings asset is loaded once per process; every test starts from the same values.
        settings = Modules::Max::ZqMaxSettings::Instance();
        settings->SdkKey = "test-sdk-key-8f2c";
        settings->IsBannerEnabled = true;
        settings->BannerId = "banner-unit";
        settings->IsInterstitialEnabled = true;
        settings->InterstitialId = "inter-unit";
        settings->IsRewardedEnabled = true;
        settings->RewardedId = "rewarded-unit";
        settings->BannerPosition = Sdk::Mediation::BannerPosition::BottomCenter;
        settings->EnableAdaptiveBanners = false;
        settings->ForceBanners = false;
        settings->ShouldStopAutoRefreshOnAdExpand = true;
        settings->TermsUrl = "https://publisher.example/terms-of-use";
        settings->consentApiClassesNamesIncludingAssemblies.clear();

        debugLog = std::make_unique<Modules::General::CustomDebugCapture>();
    }

    void TearDown() override {
        AdsAnalyticsFixture::TearDown();
        debugLog.reset();
        Engine::Resources::SetRoot(previousRoot);
        Engine::PlayerPrefs::SetStore(nullptr);
    }

    void Frame() {
        Engine::Time::BeginFrame(kFrameSeconds);
        Engine::MainThreadQueue::Drain();
        Sdk::Mediation::MediationSdk::Tick();
        Engine::SceneRuntime::RunFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // The SDK calls of that name, in order.
    static size_t Calls(std::string_view call) { return Sdk::Mediation::MediationSdk::CallsOf(call).size(); }

    std::shared_ptr<Engine::MemoryPrefsStore> store = std::make_shared<Engine::MemoryPrefsStore>();
    std::shared_ptr<Modules::Max::ZqMaxSettings> settings;
    Engine::DateTime now = Engine::DateTime(2024, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc);
    // What CustomDebug wrote during the test.
    std::unique_ptr<Modules::General::CustomDebugCapture> debugLog;

private:
    std::filesystem::path previousRoot;
};

}  // namespace MediationTest
