/*
 * Lets a test drive the advertising manager against scripted back-ends and read back what happened
 * as a list of strings. The fixture owns the journal; the fake back-end's implementors write their
 * show and hide calls into it, and listeners on the manager add the events it raises, so one list
 * gives the order across both sides. Set-up calls Rebuild, which makes the objects and attaches
 * the listeners. A test then adjusts the fakes, calls Start, sends requests to the manager, and
 * raises displays and closes through the implementors. Wall-clock time and frames stand still
 * until the test moves them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads_analytics/AdsAnalyticsRegistration.h"
#include "ads_analytics/advertising/AdContractData.h"
#include "ads_analytics/advertising/AdvertisingManager.h"
#include "ads_analytics/advertising/AdvertisingRegistration.h"
#include "ads_analytics/advertising/IAdvertisingService.h"
#include "ads_analytics/advertising/ModuleImplementors.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/TypeInfo.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneRuntime.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "framework/android/ThreadDispatcher.h"
#include "framework/contracts/ISoundManager.h"
#include "framework/debug/CustomDebug.h"
#include "framework/reachability/ReachabilityHandler.h"
#include "framework/scheduler/Scheduler.h"
#include "framework/services/Services.h"
#include "sdk/java/VirtualMachine.h"
#include "tests/ads_analytics/AdsAnalyticsFixture.h"

namespace AdTest {

using Modules::Advertising::AdvertisingManager;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::IAdvertisingService;
using Modules::General::ServicesInitialization::IInitializable;
using Modules::General::ServicesInitialization::InitializationStatus;
using Result = AdActionResultType;

// What a scripted implementor notes: its show and hide calls, in order, shared by the whole test.
using Journal = std::vector<std::string>;

// A format whose loaded flag the test sets; a show only notes the call and reports the start, and the
// test raises the display and the close itself through the raisers.
template <class Base>
class Scripted : public Base {
public:
    // The journal is kept by reference, so it must outlive the implementor.
    Scripted(IAdvertisingService& service, Journal& journal) : Base(service), journal(journal) {}
    bool loaded = false;

protected:
    void Note(const std::string& call) { journal.push_back(call); }

private:
    Journal& journal;
};

class FakeInterstitial : public Scripted<Modules::Advertising::InterstitialModuleImplementor> {
public:
    using Scripted::Scripted;
    bool IsInterstitialAvailable() const override { return loaded; }
    void ShowInterstitial(const std::string& placementName) override {
        // The call is noted before the start is raised. The raise runs the manager's handlers at
        // once, so the journal reads "ShowInterstitial P" and then "OnAdStarted Interstitial
        // Success".
        Note("ShowInterstitial " + placementName);
        Invoke_OnAdStarted(Result::Success, 0, "", placementName);
    }
};

class FakeRewarded : public Scripted<Modules::Advertising::RewardedVideoModuleImplementor> {
public:
    using Scripted::Scripted;
    bool IsVideoAvailable() const override { return loaded; }
    void ShowVideo(const std::string& placementName) override {
        Note("ShowVideo " + placementName);
        Invoke_OnAdStarted(Result::Success, 0, "", placementName);
    }
};

// Displays at once, as the mediation banner does.
class FakeBanner : public Scripted<Modules::Advertising::BannerModuleImplementor> {
public:
    using Scripted::Scripted;
    bool IsBannerAvailable() const override { return loaded; }
    void ShowBanner(const std::string& placementName) override {
        Note("ShowBanner " + placementName);
        // Raised inside the call, so the manager has handled the display before ShowBanner
        // returns. No start is raised for a banner.
        Invoke_OnAdShow(Result::Success, 0, "", "banner-unit");
    }
    void HideBanner() override {
        Note("HideBanner");
        Invoke_OnAdHide(Result::Success, "", "banner-unit", "banner", "watched");
    }
};

// A back-end with one scripted implementor per format that reports its start with a chosen status (None:
// only when the test calls Report).
class FakeAdService : public virtual IAdvertisingService {
public:
    // The implementors receive `*this` while the service is still being built. The name and the
    // event are declared after them and do not exist yet, so an implementor's constructor must not
    // use the service beyond keeping the reference.
    FakeAdService(Journal& journal, std::string name = "fake",
                  InitializationStatus report = InitializationStatus::Success)
        : banner(std::make_shared<FakeBanner>(*this, journal)),
          interstitial(std::make_shared<FakeInterstitial>(*this, journal)),
          rewarded(std::make_shared<FakeRewarded>(*this, journal)),
          name(std::move(name)),
          report(report) {}

    bool IsSupportedByCurrentPlatform() const override { return supported; }
    std::string ServiceName() const override { return name; }
    std::vector<std::shared_ptr<Modules::Advertising::IEventAds>> SupportedAdsModules() const override {
        return {banner, interstitial, rewarded};
    }
    Engine::Event<std::shared_ptr<IInitializable>, InitializationStatus>& OnServiceInitialized() override {
        return onServiceInitialized;
    }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override {
        // The report comes from within Initialize, so the listener must be attached before that
        // call. With None the back-end stays pending until the test calls Report.
        if (report != InitializationStatus::None) {
            Report(report);
        }
    }
    void Report(InitializationStatus status) {
        // shared_from_this needs an owner, so the service has to be created with make_shared and
        // not on the stack.
        onServiceInitialized.Invoke(std::dynamic_pointer_cast<IInitializable>(shared_from_this()), status);
    }

    const std::shared_ptr<FakeBanner> banner;
    const std::shared_ptr<FakeInterstitial> interstitial;
    const std::shared_ptr<FakeRewarded> rewarded;
    // Set it before Start: a back-end that is unsupported at that moment serves no ads.
    bool supported = true;

private:
    std::string name;
    InitializationStatus report;
    Engine::Event<std::shared_ptr<IInitializable>, InitializationStatus> onServiceInitialized;
};

// A second concrete back-end type, for lookups by type.
class OtherAdService : public FakeAdService {
public:
    using FakeAdService::FakeAdService;
};

// Plain values that the test edits. Editing a field raises nothing, and raising an event changes
// no field: onLevel.Invoke(6) leaves `level` at 5.
class FakeNecessaryInfo : public virtual Modules::General::Abstraction::IAdvertisingNecessaryInfo {
public:
    bool IsPersonalDataDeleted() const override { return personalDataDeleted; }
    Engine::Event<>& OnPersonalDataDeletingDetect() override { return onDeleted; }
    int32_t CurrentPlayerLevel() const override { return level; }
    Engine::Event<int32_t>& OnPlayerLevelUpdate() override { return onLevel; }

    bool personalDataDeleted = false;
    // Above the minimum of 1 that Rebuild sets for banners and interstitials, so level rules stay
    // out of the way unless a test lowers it.
    int32_t level = 5;
    Engine::Event<> onDeleted;
    Engine::Event<int32_t> onLevel;
};

// The rewarded schedules handed in with the tuning.
class FakeRewardSettings : public virtual Modules::General::Abstraction::IAdvertisingAbTestData,
                           public virtual Modules::General::Abstraction::IAbTestRewardSettingsData {
public:
    std::vector<std::shared_ptr<Modules::General::Abstraction::RvPlacementAbTestData>> GetRewardsSettings()
        override {
        return settings;
    }
    // Empty unless a test fills it before Start.
    std::vector<std::shared_ptr<Modules::General::Abstraction::RvPlacementAbTestData>> settings;
};

// Notes every block change. One instance serves every test; each fresh start hands it to the services
// registry again.
class FakeSoundManager : public virtual Modules::General::Abstraction::ISoundManager {
public:
    void SetBlocked(bool isBlocked, const std::string& reason) override {
        calls.push_back(std::string(isBlocked ? "block " : "unblock ") + reason);
    }
    std::vector<std::string> calls;
};

// A fresh store, scene, scheduler, reachable network and fixed clock for every test, one scripted
// back-end, and the manager's events and callbacks noted in the journal in the order they come.
class AdManagerFixture : public AdsAnalyticsFixture {
protected:
    // The base runs first because it resets the global state that the following steps fill again.
    // Rebuild comes last, since the objects it makes rely on the registered types, store, clock
    // and services.
    void SetUp() override {
        AdsAnalyticsFixture::SetUp();
        RegisterAdsAnalyticsTypes();
        Modules::RegisterAdvertisingTypes();
        Engine::TypeRegistry::Register<FakeAdService>("AdTest", "FakeAdService", "Tests")
            .Interface<IAdvertisingService>();
        Engine::TypeRegistry::Register<OtherAdService>("AdTest", "OtherAdService", "Tests")
            .Base<FakeAdService>();
        Engine::TypeRegistry::Register<FakeSoundManager>("AdTest", "FakeSoundManager", "Tests")
            .Interface<Modules::General::Abstraction::ISoundManager>();
        // A new store for each test, so no saved preference passes from one to the next.
        Engine::PlayerPrefs::SetStore(std::make_shared<Engine::MemoryPrefsStore>());
        Modules::General::ThreadDispatcher::Initialize();
        // Reads `now` at each query, so Advance takes effect at once. The lambda holds `this` and
        // must not be called after the fixture is gone.
        Engine::Clock::SetSource([this] { return now; });
        // The sound manager outlives the test, so the calls of the previous one have to be dropped
        // here.
        Sound().calls.clear();
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::ISoundManager,
                                                           FakeSoundManager>(SoundInstance());
        debugLog = std::make_unique<Modules::General::CustomDebugCapture>();

        Rebuild();
    }

    // A new back-end, manager, player facts and tuning, an empty journal and a reachable network.
    void Rebuild() {
        journal.clear();
        SetNetwork(Modules::General::NetworkStatus::ReachableViaWiFi);
        service = std::make_shared<FakeAdService>(journal);
        info = std::make_shared<FakeNecessaryInfo>();
        tuning = std::make_shared<Modules::Advertising::DefaultAdvertisingTestData>();
        // The tuning's own default is 0. With a minimum of 1, level 5 passes and a test can close
        // a placement by dropping the level to 1.
        tuning->SetminLevelForBannerShowing(1);
        tuning->SetminLevelForInterstitialShowing(1);
        manager = std::make_shared<AdvertisingManager>();
        // Attached before Start, so events raised during initialization are noted too.
        Listen();
    }

    void TearDown() override {
        // The base tears down first, while the log capture and the memory store are still there to
        // take what it writes.
        AdsAnalyticsFixture::TearDown();
        debugLog.reset();
        Engine::PlayerPrefs::SetStore(nullptr);
    }

    // Starts the manager with the given back-ends (the fixture's one by default) and the fixture's info
    // and tuning.
    void Start(std::vector<std::shared_ptr<IAdvertisingService>> services = {}) {
        // An empty list means the default back-end, so a manager without back-ends cannot be
        // started through this method.
        if (services.empty()) {
            services.push_back(service);
        }
        // The reward settings travel in the same list as the tuning. The two empty optionals are
        // the places for the game's own parameters and placements.
        manager->Initialize(
            std::move(services), info,
            std::vector<std::shared_ptr<Modules::General::Abstraction::IAdvertisingAbTestData>>{
                tuning, rewardSettings},
            std::nullopt, std::nullopt);
    }

    static FakeSoundManager& Sound() { return *SoundInstance(); }
    static const std::shared_ptr<FakeSoundManager>& SoundInstance() {
        // Created on first use and kept for the whole run of the program.
        static const std::shared_ptr<FakeSoundManager> sound = std::make_shared<FakeSoundManager>();
        return sound;
    }

    static void SetNetwork(Modules::General::NetworkStatus status) {
        Modules::General::ReachabilityHandler::Instance()->SetNetworkStatus(status);
    }

    // Moves only the wall clock; engine time moves in Frame. A rule measured in one is not
    // affected by the other.
    void Advance(double seconds) { now = now + Engine::TimeSpan::FromSeconds(seconds); }

    void Frame(double seconds = 1.0 / 60.0) {
        // Time and input are brought to the new frame before the scene runs, so code run in the
        // frame sees their new values.
        Engine::Time::BeginFrame(seconds);
        Engine::Input::BeginFrame();
        Engine::SceneRuntime::RunFrame();
    }

    // A callback that notes its answer in the journal under `name`.
    Modules::Advertising::BaseAdvertisingManager::Callback Note(const std::string& name) {
        // The name is captured by value because the answer may come long after this call. A
        // skipped ad asked for as "request" is noted as "request Skip".
        return Modules::Advertising::BaseAdvertisingManager::Callback(
            [this, name](Result result) { journal.push_back(name + " " + ToString(result)); });
    }

    // The requests' answers, in order.
    std::vector<std::string> Answers(const std::string& name) const {
        std::vector<std::string> answers;
        for (const auto& line : journal) {
            // The match must start at position 0 and include the space. A name followed by a space
            // must therefore not begin another name: with "hide" and "hide again" in use, asking
            // for "hide" also returns "again Success".
            if (line.rfind(name + " ", 0) == 0) {
                answers.push_back(line.substr(name.size() + 1));
            }
        }
        return answers;
    }

public:
    // These members are public because case tables reach them through a reference to the fixture
    // type, which protected access from a derived test class would not allow.
    Engine::DateTime now{2024, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc};
    // Declared before the service and the manager so that it is destroyed after them; the
    // implementors hold a reference to it.
    Journal journal;
    // What CustomDebug wrote during the test.
    std::unique_ptr<Modules::General::CustomDebugCapture> debugLog;
    std::shared_ptr<FakeAdService> service;
    std::shared_ptr<FakeNecessaryInfo> info;
    std::shared_ptr<Modules::Advertising::DefaultAdvertisingTestData> tuning;
    std::shared_ptr<FakeRewardSettings> rewardSettings = std::make_shared<FakeRewardSettings>();
    std::shared_ptr<AdvertisingManager> manager;

protected:
    void Listen() {
        // The listener keeps the event name as a bare pointer, so pass string literals. A line
        // reads like "OnAdHide RewardedVideo Skip".
        const auto note = [this](const char* event) {
            return Engine::Action<AdModule, Result>([this, event](AdModule module, Result result) {
                journal.push_back(std::string(event) + " " + ToString(module) + " " + ToString(result));
            });
        };
        manager->OnAdShow().Add(note("OnAdShow"));
        manager->OnAdHide().Add(note("OnAdHide"));
        manager->OnAdStarted().Add(note("OnAdStarted"));
    }
};

}  // namespace AdTest
