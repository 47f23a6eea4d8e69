#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/advertising/AdContractData.h"
#include "ads_analytics/analytics/CommonEvents.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/TypeInfo.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/tween/Tweens.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "framework/android/ThreadDispatcher.h"
#include "framework/assets/GUIDMapper.h"
#include "framework/reachability/ReachabilityHandler.h"
#include "framework/scheduler/Scheduler.h"
#include "framework/services/Services.h"
#include "sdk/java/VirtualMachine.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/configs/BalanceData.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/debug/CheatController.h"
#include "shell/env/Env.h"
#include "shell/env/EnvRegistration.h"
#include "shell/ui/UIManager.h"
#include "shell/video/VideoRegistration.h"
#include "shell/video/WindowWarningInterstitial.h"
#include "tests/ads_analytics/AdManagerTestSupport.h"
#include "tests/shell/EnvTestSupport.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/VornTestSupport.h"

namespace AdGlueSupport {

using Modules::Advertising::AdvertisingManagerFrostwell;
using Modules::General::NetworkStatus;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::IAdvertisingManager;
using Vorn::UI::FROSTWELL::WindowWarningInterstitial;
using Result = AdActionResultType;

// The game's analytics hub as a recorder: its events and, apart, its ad-revenue reports.
class RecordingHub : public EnvTest::RecordingAnalytics {
public:
    void SendADS(const std::string& eventName, Vorn::Dictionary& data) override {
        revenue.push_back({eventName, data});
    }
    std::vector<Sent> revenue;
};

// A fresh process state, clock, store, reachable network, Android platform, recording hub, code-default
// balance and a live cheat menu (not a cheat build) for every test, and a fresh game ad manager over one
// scripted back-end, registered as the ad manager.
class AdGlueFixture : public ShellFixture {
protected:
    static constexpr const char* kGameAssets = CREAMLINE_SOURCE_DIR "/assets";

    void SetUp() override {
        ShellFixture::SetUp();
        RegisterEnvTypes();
        RegisterVideoTypes();
        Engine::TypeRegistry::Register<AdTest::FakeAdService>("AdTest", "FakeAdService", "Tests")
            .Interface<Modules::General::Abstraction::IAdvertisingService>();
        Engine::Time::SetMaximumDeltaTime(20.0f);
        Engine::PlayerPrefs::SetStore(store);
        Modules::General::ThreadDispatcher::Initialize();
        SetNetwork(NetworkStatus::ReachableViaWiFi);
        Engine::Clock::SetSource([this] { return now; });
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Engine::Resources::SetRoot(kGameAssets);
        Modules::General::GUIDMapper::Reset();
        Vorn::StaticContainer::Set(Vorn::StaticType::Analytics, hub);
        BalanceDataProvider::Create(balance);

        // The registry hands out the test's current manager, as the start-up queue's registration would.
        using Provider = Modules::Tessel::Ioc::IServiceProvider;
        Modules::General::Services::CreateService<IAdvertisingManager, AdvertisingManagerFrostwell>()
            .SetImplementationFactory(Engine::Func<std::shared_ptr<AdvertisingManagerFrostwell>, Provider&>(
                [this](Provider&) { return manager; }))
            .AsTransient();
        cheats = Engine::GameObject::Create("CheatController")->AddComponent<Vorn::CheatController>();
        StartManager();
    }

    void TearDown() override {
        ShellFixture::TearDown();
        Engine::PlayerPrefs::SetStore(nullptr);
    }

    // A new manager over a new back-end (nothing loaded), started; from now on the registry hands it out.
    void StartManager() {
        journal.clear();
        service = std::make_shared<AdTest::FakeAdService>(journal);
        info = std::make_shared<AdTest::FakeNecessaryInfo>();
        tuning = std::make_shared<Modules::Advertising::DefaultAdvertisingTestData>();
        tuning->SetminLevelForBannerShowing(1);
        tuning->SetminLevelForInterstitialShowing(1);
        manager = std::make_shared<AdvertisingManagerFrostwell>();
        manager->Initialize(
            {service}, info,
            std::vector<std::shared_ptr<Modules::General::Abstraction::IAdvertisingAbTestData>>{tuning},
            std::nullopt, std::nullopt);
        Frame();
    }

    // The composition root over the game's own config, with the warning window among the UI's boxes.
    void CreateEnv() {
        Env::Create(Engine::Resources::Load<GlobalConfig>("GlobalConfig"));
        const std::shared_ptr<UIConfig>& config = Env::Instance()->UI()->Config();
        ASSERT_TRUE(config);
        for (const auto& box : config->messageBoxes) {
            if (box && dynamic_cast<const WindowWarningInterstitial*>(box.Get()) != nullptr) {
                return;
            }
        }
        const auto boxTemplate =
            Engine::Resources::Load<Engine::GameObject>("UI/Boxes/WindowWarningInterstitial");
        ASSERT_TRUE(boxTemplate);
        config->messageBoxes.push_back(boxTemplate->GetComponent<WindowWarningInterstitial>());
    }

    // The open boxes of the game's UI, newest first.
    static const std::vector<Engine::Ref<UIMessageBox>>& Boxes() {
        return Env::Instance()->UI()->Messages().Stack();
    }

    static void SetNetwork(NetworkStatus status) {
        Modules::General::ReachabilityHandler::Instance()->SetNetworkStatus(status);
    }

    void Advance(double seconds) { now = now + Engine::TimeSpan::FromSeconds(seconds); }

    static void Frame(double seconds = 1.0 / 60.0) {
        Engine::Time::BeginFrame(seconds);
        Engine::Input::BeginFrame();
        Engine::MainThreadQueue::Drain();
        Engine::SceneRuntime::RunFrame();
    }

    // The parameters of every event of that name, oldest first, as JSON.
    std::vector<Engine::Json> Events(const std::string& name) const {
        std::vector<Engine::Json> found;
        for (const auto& event : hub->Named(name)) {
            found.push_back(EnvTest::ToJson(event.data));
        }
        return found;
    }

    // One ad event's parameters as the hub receives them (the global parameters come with the real hub).
    static Engine::Json AdEvent(const std::string& placement, const std::string& result,
                                const std::string& adType, int connection = 1) {
        return Engine::Json{
            {"placement", placement}, {"result", result}, {"ad_type", adType}, {"connection", connection}};
    }

    // A callback that notes its answers.
    Engine::Action<Result> Note(std::vector<Result>& answers) {
        return Engine::Action<Result>([&answers](Result result) { answers.push_back(result); });
    }

    Engine::DateTime now{2024, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc};
    std::shared_ptr<Engine::MemoryPrefsStore> store = std::make_shared<Engine::MemoryPrefsStore>();
    std::shared_ptr<RecordingHub> hub = std::make_shared<RecordingHub>();
    std::shared_ptr<BalanceData> balance = std::make_shared<BalanceData>();
    Engine::Ref<Vorn::CheatController> cheats;
    AdTest::Journal journal;
    std::shared_ptr<AdTest::FakeAdService> service;
    std::shared_ptr<AdTest::FakeNecessaryInfo> info;
    std::shared_ptr<Modules::Advertising::DefaultAdvertisingTestData> tuning;
    std::shared_ptr<AdvertisingManagerFrostwell> manager;
};

}  // namespace AdGlueSupport
