#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/tween/Tweens.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "framework/assets/GUIDMapper.h"
#include "gameplay/GameplayRegistration.h"
#include "gameplay/level/LevelFeedback.h"
#include "gameplay/level/PerfectsController.h"
#include "shell/configs/BalanceData.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/env/Env.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/RoomManager.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/StaticContainer.h"
#include "tests/gameplay/GameplayStateFixture.h"

namespace LevelTest {

// Stands in for the level's controller: the feedback the HUD pieces watch, driven by the test.
class FakeLevelController : public Engine::Behaviour, public ILevelFeedback {
public:
    Engine::Event<>& CreamLostEvent() override { return OnCreamLost; }
    PerfectsController& LevelPerfects() override { return perfects; }
    bool TubeInFeverZone() const override { return inFeverZone; }

    Engine::Event<> OnCreamLost;
    PerfectsController perfects;
    bool inFeverZone = false;
};

// A fresh scene, tween manager, game clock, wall clock, random source and in-memory preferences for every
// test; frames are a tenth of a second on the game clock and the wall clock alike.
class LevelFixture : public GameplayStateFixture {
protected:
    void SetUp() override {
        GameplayStateFixture::SetUp();
        RegisterGameplayTypes();
        Engine::Time::SetMaximumDeltaTime(1.0f);
        Engine::Random::InitState(7);
        Engine::Clock::SetSource([this] { return now; });
        store = std::make_shared<Engine::MemoryPrefsStore>();
        Engine::PlayerPrefs::SetStore(store);
    }

    void TearDown() override {
        Engine::PlayerPrefs::SetStore(nullptr);
        Engine::Resources::SetRoot(CREAMLINE_SOURCE_DIR "/assets");
        GameplayStateFixture::TearDown();
    }

    void Frame(float seconds = 0.1f) {
        now += Engine::TimeSpan::FromSeconds(seconds);
        Engine::Time::BeginFrame(seconds);
        Engine::SceneRuntime::RunFrame();
    }

    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }

    // Makes a composition root with no content, enters the gameplay room (whose config asks for a filling
    // of 0.6 for a good chunk) and registers a fake controller as the level's, which the HUD pieces then find.
    Engine::Ref<FakeLevelController> EnterLevel() {
        Engine::Resources::SetRoot(CREAMLINE_TEST_DATA);
        BalanceDataProvider::Create(std::make_shared<BalanceData>());
        {
            Engine::LogCapture quiet;
            Env::Create(Engine::ScriptableObject::CreateInstance<GlobalConfig>());
            Env::Instance()->Rooms()->SwitchToRoom<GameplayRoom>(false, std::make_shared<GameplayRoomContext>(), {});
        }
        const auto room = Env::Instance()->Rooms()->GameplayRoom();
        EXPECT_TRUE(room);
        const auto controller = Engine::GameObject::Create("GameplayController")->AddComponent<FakeLevelController>();
        room->OnGameplayLoaded(controller);
        return controller;
    }

    Engine::DateTime now{2024, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc};
    std::shared_ptr<Engine::MemoryPrefsStore> store;
};

}  // namespace LevelTest
