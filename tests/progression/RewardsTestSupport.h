/*
 * Gives progression tests a game environment over the shipped assets, with ads answered from a
 * script. The fixture resets the scripted manager, puts in the memory store and recording
 * analytics, registers the ads and then creates the environment. A test scripts answers through
 * Ads(), moves the game on with Frame or Run, and reads back the requests, the analytics and the
 * sounds. The manager is one object for the whole process, so what a test sets on it lasts until
 * Reset, which runs in both SetUp and TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ads_analytics/advertising/AdContractData.h"
#include "engine/audio/AudioJournal.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/TypeInfo.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/assets/GUIDMapper.h"
#include "framework/scheduler/Scheduler.h"
#include "framework/services/Services.h"
#include "progression/ProgressionRegistration.h"
#include "shell/configs/BalanceData.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/settings/OptionsPanel.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/IAnalytics.h"
#include "shell/vorn/StaticContainer.h"
#include "shell/vorn/StaticInterfaces.h"
#include "tests/framework/FakeAdvertisingManager.h"
#include "tests/progression/ProgressionStateFixture.h"
#include "tests/shell/EnvTestSupport.h"

namespace RewardsTest {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;

// The two string literals are joined at compile time, so the macro has to expand to a string
// literal.
inline constexpr const char* kShippedAssets = CREAMLINE_SOURCE_DIR "/assets";

// An ad manager that answers each request from a script: the next queued answer, else the default one;
// held requests wait until the test answers them. It records every request.
class ScriptedAdManager : public TestFakes::FakeAdvertisingManager {
public:
    struct Request {
        AdModule module;
        std::string placement;
    };

    // A request is recorded before it is answered, so held ones appear in the list as well. While
    // hold is set the callback is stored and no queued answer is used up; otherwise it runs inside
    // this call, before the caller gets control back.
    void TryShowAdByModule(AdModule module, const std::string& placement,
                           Engine::Action<AdActionResultType> callback) override {
        requests.push_back({module, placement});
        if (hold) {
            held.push_back(std::move(callback));
            return;
        }
        AdActionResultType answer = module == AdModule::Interstitial ? interstitialAnswer : rewardedAnswer;
        // A queued answer serves either module and is used once. With one Success queued, a first
        // interstitial request gets Success and a second falls back to the default NotAvailable.
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        // The answer has left the queue by now, so a callback that asks for another ad gets the
        // following one.
        callback(answer);
    }
    // The module plays no part here. TryShowAdByModule does not consult this check, so a placement
    // marked unavailable still gets its scripted answer when asked.
    bool IsAdModuleByPlacementAvailable(AdModule, const std::string& placement) override {
        return available && !unavailable.contains(placement);
    }
    std::shared_ptr<Modules::General::Abstraction::RewardedVideoPlacementSettings> GetPlacementSettings(
        const std::string& placement) override {
        auto settings = std::make_shared<Modules::General::Abstraction::RewardedVideoPlacementSettings>();
        // A placement without an entry counts as Rewarded, so tests list just the exceptions.
        const auto found = states.find(placement);
        settings->showAdsState = found != states.end() ? found->second : RewardedVideoShowingAdsState::Rewarded;
        return settings;
    }

    void LockAd(AdModule module, const std::string& reason) override { locks.insert({module, reason}); }
    void UnlockAd(AdModule module, const std::string& reason) override {
        // Erasing through the iterator removes a single lock, where erasing by value would remove
        // all equal ones. Two locks with the same module and reason need two unlocks; an unlock
        // without a match does nothing.
        if (const auto found = locks.find({module, reason}); found != locks.end()) {
            locks.erase(found);
        }
    }

    // The placements asked for, in order.
    std::vector<std::string> Placements() const {
        std::vector<std::string> names;
        for (const Request& request : requests) {
            names.push_back(request.placement);
        }
        return names;
    }

    void Reset() {
        requests.clear();
        answers.clear();
        // Callbacks still held are dropped without being called.
        held.clear();
        states.clear();
        unavailable.clear();
        locks.clear();
        // These values repeat the member initialisers below and have to change with them, or tests
        // would start from other answers than a new manager gives.
        hold = false;
        available = true;
        interstitialAnswer = AdActionResultType::NotAvailable;
        rewardedAnswer = AdActionResultType::Success;
    }

    std::vector<Request> requests;
    std::deque<AdActionResultType> answers;
    std::vector<Engine::Action<AdActionResultType>> held;
    std::map<std::string, RewardedVideoShowingAdsState> states;
    // Placements whose videos are not ready.
    std::set<std::string> unavailable;
    // The locks held, by module and reason.
    std::multiset<std::pair<AdModule, std::string>> locks;
    // Read at each request: clearing it lets later requests through but leaves those already held
    // waiting.
    bool hold = false;
    // Whether a request for any placement would be served now.
    bool available = true;
    AdActionResultType interstitialAnswer = AdActionResultType::NotAvailable;
    AdActionResultType rewardedAnswer = AdActionResultType::Success;
};

// The program's ad manager. RegisterAds hands it to the services registry, which every fresh start of the
// game empties.
inline const std::shared_ptr<ScriptedAdManager>& Ads() {
    // The initialiser runs once, at the first call, and registers the types before it makes the
    // manager.
    static const std::shared_ptr<ScriptedAdManager> manager = [] {
        RegisterProgressionTypes();
        Engine::TypeRegistry::Register<ScriptedAdManager>("RewardsTest", "ScriptedAdManager", "Tests")
            .Interface<Modules::General::Abstraction::IAdvertisingManager>();
        return std::make_shared<ScriptedAdManager>();
    }();
    return manager;
}

// A repeated call returns early when the registry already yields this manager. The inner block
// ends the log capture before CreateService runs, so messages from the registration are not caught
// by it.
inline void RegisterAds() {
    {
        Engine::LogCapture quiet;  // asking an empty registry is logged
        if (Modules::General::Services::GetService<Modules::General::Abstraction::IAdvertisingManager>() == Ads()) {
            return;
        }
    }
    Modules::General::Services::CreateService<Modules::General::Abstraction::IAdvertisingManager, ScriptedAdManager>(
        Ads())
        .AsSingleton();
}

using EnvTest::RecordingAnalytics;

// A new process's state for every test (left behind again at its end), with an in-memory store, a seeded
// random source, a recording analytics hub and the scripted ad manager; the composition root over the
// shipped data with its sound facade.
class RewardsFixture : public ProgressionStateFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ProgressionStateFixture::SetUp();
        RegisterProgressionTypes();
        Ads()->Reset();
        Engine::Time::SetMaximumDeltaTime(1.0f);
        Engine::Random::InitState(11);
        store = std::make_shared<Engine::MemoryPrefsStore>();
        Engine::PlayerPrefs::SetStore(store);
        Engine::Resources::SetRoot(kShippedAssets);
        analytics = std::make_shared<RecordingAnalytics>();
        Vorn::StaticContainer::Set(Vorn::StaticType::Analytics, analytics);
        BalanceDataProvider::Create(std::make_shared<BalanceData>());
        RegisterAds();
        // The store, the resource root, the analytics and the ads are in place before this, so
        // what the environment reads or reports while starting goes to the test's own objects.
        Env::Create(GlobalConfig::LoadSelf());
        Env::Instance()->PostInitialize();
        // One frame runs the work that starting up has queued; the journal is cleared after it, so
        // Played answers for the test's own sounds.
        Frame();
        Engine::AudioJournal::Clear();
    }

    void TearDown() override {
        Ads()->Reset();
        ProgressionStateFixture::TearDown();
        // The store goes last, so it is still there while the base class tears down.
        Engine::PlayerPrefs::SetStore(nullptr);
    }

    static void Frame(float seconds = kFrame) {
        Engine::Time::BeginFrame(seconds);
        Engine::MainThreadQueue::Drain();
        Engine::SceneRuntime::RunFrame();
    }

    // Rounds up to whole steps: 1 second in steps of 0.4 runs three frames, at 0, 0.4 and 0.8, and
    // so advances 1.2 seconds. The step must be above zero, or the loop would not end.
    static void Run(float seconds, float step = kFrame) {
        for (float t = 0.0f; t < seconds; t += step) {
            Frame(step);
        }
    }

    // Whether a sound of that key started since the journal was last cleared.
    static bool Played(const std::string& key) {
        // The key may be any part of the clip or source name, so a short key can match several
        // sounds.
        for (const Engine::AudioPlayback& playback : Engine::AudioJournal::Entries()) {
            if (playback.clip.find(key) != std::string::npos || playback.source.find(key) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    static Inventory& TheInventory() { return *Env::Instance()->Inventory(); }

    static Engine::Ref<Engine::Text> MakeText(const std::string& name) {
        auto object = Engine::GameObject::Create(name);
        return object->AddComponent<Engine::Text>();
    }

    std::shared_ptr<Engine::MemoryPrefsStore> store;
    std::shared_ptr<RecordingAnalytics> analytics;
};

}  // namespace RewardsTest
