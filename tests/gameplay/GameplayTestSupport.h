/*
 * Builds the world the gameplay tests run in, in two layers. GameplayFixture resets the
 * process-wide state, registers the types and puts fixed inputs in place: a seed, an empty
 * preferences store and default balance data. A test that needs the full game then calls WithEnv,
 * which creates the Env before anything asks for its instance and enters the room last. RigFixture
 * goes on from there, loading the belt, the nozzle and a level and wiring them together in
 * BuildRig. Time moves when a test calls Frame or Step, so results depend on counted frames and
 * not on the clock of the machine.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameplayRegistration.h"
#include "shell/configs/BalanceData.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/content/Shape.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayControllerBase.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/RoomManager.h"
#include "shell/settings/OptionsPanel.h"
#include "tests/gameplay/GameplayStateFixture.h"

namespace GameplayTest {

// The macro is a string literal, so the compiler joins it with "/assets" into one path.
inline constexpr const char* kShippedAssets = CREAMLINE_SOURCE_DIR "/assets";
inline constexpr float kFrame = 1.0f / 60.0f;

// A fresh runtime with fixed frames, an in-memory preferences store, the balance's code defaults and the
// gameplay's pause flag on. WithEnv also builds the composition root over the shipped data and enters the
// gameplay room, as a level is played.
class GameplayFixture : public GameplayStateFixture {
protected:
    // The base class resets the state first, so what follows lands in a fresh process state and is
    // not wiped again.
    void SetUp() override {
        GameplayStateFixture::SetUp();
        RegisterGameplayTypes();
        Engine::Time::SetMaximumDeltaTime(1.0f);
        // The fixed seed makes the random draws of a test repeat from run to run.
        Engine::Random::InitState(7);
        Engine::PlayerPrefs::SetStore(std::make_shared<Engine::MemoryPrefsStore>());
        // The old root has to be read before it is replaced, because TearDown puts it back.
        previousRoot = Engine::Resources::root();
        Engine::Resources::SetRoot(kShippedAssets);
        balance = Engine::ScriptableObject::CreateInstance<BalanceData>();
        BalanceDataProvider::Create(balance);
        GameplayControllerBase::SetIsGameplayActive(true);
    }

    void TearDown() override {
        Engine::Resources::SetRoot(previousRoot);
        GameplayStateFixture::TearDown();
    }

    // The Env over the shipped data, in the gameplay room at that level index.
    void WithEnv(int32_t levelIndex = 1) {
        Env::Create(GlobalConfig::LoadSelf());
        // The level index goes in before the room is entered, since entering the room builds on
        // the current level.
        Env::Instance()->Inventory()->SetCurrentLevelIndex(levelIndex);
        Env::Instance()->Rooms()->SwitchToRoom<GameplayRoom>(false, std::make_shared<GameplayRoomContext>(), {});
        // Set once more after the switch, so that a test starts with play on whatever entering the
        // room did to the flag.
        GameplayControllerBase::SetIsGameplayActive(true);
    }

    // The frame's delta must be set before the scene runs, as the components read it during
    // RunFrame.
    static void Frame(float seconds = kFrame) {
        Engine::Time::BeginFrame(seconds);
        Engine::SceneRuntime::RunFrame();
    }

    // A shape of that length and kind, with a plate collider whose top is at y 0.4, or none.
    static Engine::Ref<Shape> MakeShape(float length, float x = 0.0f, Shape::Type type = Shape::Type::Shape,
                                        bool withCollider = true) {
        Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create("Shape");
        object->transform().SetPosition({x, 0.0f, 0.0f});
        if (withCollider) {
            Engine::Ref<Engine::GameObject> plate = Engine::GameObject::Create("Plate");
            // Passing false keeps the plate's local pose, so it moves to the shape's x instead of
            // staying at the world origin.
            plate->transform().SetParent(&object->transform(), false);
            auto box = plate->AddComponent<Engine::BoxCollider>();
            // A centre at 0.2 with a height of 0.4 spans y 0 to 0.4, and along x the plate reaches
            // half the length to either side.
            box->SetCenter({0.0f, 0.2f, 0.0f});
            box->SetSize({length, 0.4f, 0.8f});
        }
        Engine::Ref<Shape> shape = object->AddComponent<Shape>();
        // Length and kind are assigned after AddComponent, so code that runs while the component
        // is being added does not see them yet.
        shape->LengthSize = length;
        shape->selfType = type;
        return shape;
    }

    static bool Finite(Engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    std::filesystem::path previousRoot;
    // The same object is handed to the provider in SetUp; a test may change a field before it
    // builds the Env.
    std::shared_ptr<BalanceData> balance;
};

}  // namespace GameplayTest

#include "gameplay/belt/Conveyor.h"
#include "gameplay/belt/ShapeGenerator.h"
#include "gameplay/cream/CreamCreator.h"
#include "gameplay/cream/CreamHandOff.h"
#include "gameplay/cream/Valve.h"
#include "shell/content/ContentManager.h"
#include "shell/content/LevelAsset.h"

namespace GameplayTest {

// The shipped belt and nozzle rig with a shipped level's generator, built as the level's controller
// builds them; Step plays one frame as the controller would drive it.
class RigFixture : public GameplayFixture {
protected:
    // A failed ASSERT leaves only this function, so the calling test goes on with the later
    // members still null.
    void BuildRig(const std::string& levelName = "CommonLevel", int32_t levelIndex = 1, float averageChunks = 10.0f) {
        WithEnv(levelIndex);
        rig = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Gameplay/GameplayRig"));
        ASSERT_TRUE(rig);
        conveyor = rig->GetComponentInChildren<Conveyor>();
        valve = rig->GetComponentInChildren<Valve>();
        ASSERT_TRUE(conveyor && valve);
        creator = valve->GetCreamCreator();
        const Engine::Ref<LevelAsset> levelTemplate =
            Env::Instance()->Content()->LoadContentAsset<LevelAsset>(ContentAsset::AssetType::Level, levelName);
        ASSERT_TRUE(levelTemplate) << levelName;
        // The copy is what the test plays with, which leaves the loaded template as it was.
        level = Engine::Instantiate(levelTemplate);
        generator = Engine::Ref<ShapeGenerator>(std::dynamic_pointer_cast<ShapeGenerator>(level->Generator.Lock()));
        ASSERT_TRUE(generator);
        // The hand-off comes before the valve's Init, which takes its callback, and is kept as a
        // member so that it lives as long as the rig does.
        handOff = std::make_unique<CreamHandOff>(conveyor);
        handOff->OnCreamLost.Add([this] { ++creamLost; });
        conveyor->Init(generator, creator, averageChunks, {}, {}, {});
        valve->Init(conveyor, "", handOff->Callback());
    }

    // The belt moves first and the valve then supplies onto its new position, before the
    // components run their own frame. The default speed scale of 1.5 is the one the level's
    // controller reports in normal play.
    void Step(bool hold, float speedScale = 1.5f, float seconds = kFrame) {
        Engine::Time::BeginFrame(seconds);
        conveyor->UpdateSelf(speedScale);
        valve->Supply(hold, true);
        Engine::SceneRuntime::RunFrame();
    }

    Engine::Ref<Engine::GameObject> rig;
    Engine::Ref<LevelAsset> level;
    Engine::Ref<Conveyor> conveyor;
    Engine::Ref<Valve> valve;
    Engine::Ref<CreamCreator> creator;
    Engine::Ref<ShapeGenerator> generator;
    std::unique_ptr<CreamHandOff> handOff;
    int creamLost = 0;
};

}  // namespace GameplayTest
