#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioJournal.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/tween/Tweens.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "framework/assets/GUIDMapper.h"
#include "shell/configs/BalanceData.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/env/Env.h"
#include "shell/env/EnvRegistration.h"
#include "shell/storage/JsonHelper.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/IAnalytics.h"
#include "shell/vorn/StaticContainer.h"
#include "shell/vorn/StaticInterfaces.h"
#include "tests/shell/ShellFixture.h"

namespace EnvTest {

// Stands in for the game's analytics hub: keeps every event as it was handed over.
class RecordingAnalytics : public Vorn::IStatic, public Vorn::IAnalytics {
public:
    struct Sent {
        std::string name;
        Vorn::Dictionary data;
    };

    bool IsEmpty() const override { return false; }
    Vorn::StaticType StaticType() const override { return Vorn::StaticType::Analytics; }
    void SaveInstance() override {}
    void DeleteInstance() override {}
    void SendEvent(const std::string& eventName, Vorn::Dictionary& data) override {
        events.push_back({eventName, data});
    }
    void SendADS(const std::string&, Vorn::Dictionary&) override {}
    void SendBuffer() override {}

    // The events of that name, oldest first.
    std::vector<Sent> Named(const std::string& name) const {
        std::vector<Sent> found;
        for (const Sent& event : events) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        return found;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& event : events) {
            names.push_back(event.name);
        }
        return names;
    }

    std::vector<Sent> events;
};

// Parameters as JSON, in their order, to compare with a literal.
inline Engine::Json ToJson(const Vorn::Dictionary& data) {
    return Vorn::JsonHelper::ToToken(Vorn::Boxed(data));
}

// A fresh scene, clock, in-memory preferences store, analytics hub and balance (code defaults) for every
// test. CreateEnv builds the composition root over a small catalogue of fixture data, with the game's own
// sound module.
class EnvFixture : public ShellFixture {
protected:
    static constexpr const char* kGameAssets = CREAMLINE_SOURCE_DIR "/assets";
    static constexpr const char* kFixtureAssets = CREAMLINE_TEST_DATA "/InventoryAssets";

    void SetUp() override {
        ShellFixture::SetUp();
        RegisterEnvTypes();
        UseAssets(kGameAssets);
        Engine::Time::SetMaximumDeltaTime(10.0f);
        Engine::Clock::SetSource([this] { return now; });
        store = std::make_shared<Engine::MemoryPrefsStore>();
        Engine::PlayerPrefs::SetStore(store);
        analytics = std::make_shared<RecordingAnalytics>();
        Vorn::StaticContainer::Set(Vorn::StaticType::Analytics, analytics);
        balance = std::make_shared<BalanceData>();
        BalanceDataProvider::Create(balance);
    }

    void TearDown() override {
        ShellFixture::TearDown();
        UseAssets(kGameAssets);
    }

    static void UseAssets(const std::string& root) {
        Engine::Resources::SetRoot(root);
        Modules::General::GUIDMapper::Reset();
    }

    // The composition root over the fixture catalogue; withSound also makes the sound facade from the game's
    // own sound module (the catalogue is read at creation, so the game's assets serve from then on).
    void CreateEnv(bool withSound = true) {
        UseAssets(kFixtureAssets);
        config = Engine::ScriptableObject::CreateInstance<GlobalConfig>();
        config->initialSceneName = "Main";
        config->baseContentLibraryPath = "Catalogue/Library";
        {
            // The fixture has no UI config, which the UI manager logs; tests read the rest.
            Engine::LogCapture capture;
            Env::Create(config);
            createLog = capture.Lines();
        }
        UseAssets(kGameAssets);
        if (withSound) {
            soundTemplate = Engine::Resources::Load<Engine::GameObject>("Sound/SoundManager");
            ASSERT_TRUE(soundTemplate);
            config->soundManager = Engine::Ref<Engine::GameObject>(soundTemplate);
            Env::Instance()->PostInitialize();
        }
        Engine::AudioJournal::Clear();
    }

    // Whether a line logged while the Env was made contains the text.
    bool CreateLogged(const std::string& text) const {
        for (const auto& line : createLog) {
            if (line.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Ends the process's Env as the soft restart does, without the restart of the game that follows.
    static void DropEnv() {
        if (Env::Instance()) {
            Engine::LogCapture quiet;
            Env::Instance()->Deinitialize([] {});
            Env::ResetInstance();
        }
    }

    static Env& env() { return *Env::Instance(); }

    // The clips played since the last clear, in order.
    static std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const Engine::AudioPlayback& playback : Engine::AudioJournal::Entries()) {
            clips.push_back(playback.clip);
        }
        return clips;
    }

    static void Frame(double seconds) {
        Engine::Time::BeginFrame(seconds);
        Engine::SceneRuntime::RunFrame();
    }

    // The wall clock of the test (UTC, which is also local time in the tests).
    Engine::DateTime now{2024, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc};
    std::shared_ptr<Engine::MemoryPrefsStore> store;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<BalanceData> balance;
    std::shared_ptr<GlobalConfig> config;
    std::shared_ptr<Engine::GameObject> soundTemplate;
    std::vector<Engine::LogCapture::Line> createLog;
};

}  // namespace EnvTest
