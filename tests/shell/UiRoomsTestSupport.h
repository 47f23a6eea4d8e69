#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneRuntime.h"
#include "shell/configs/BalanceData.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/configs/ConfigRegistration.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/debug/DebugMenuRegistration.h"
#include "shell/env/Env.h"
#include "shell/env/EnvRegistration.h"
#include "shell/rooms/Room.h"
#include "shell/rooms/RoomRegistration.h"
#include "shell/rooms/SceneManager.h"
#include "shell/ui/UIMessageBox.h"
#include "shell/ui/UiRegistration.h"
#include "shell/video/VideoRegistration.h"
#include "tests/shell/ShellFixture.h"

namespace UiRoomsTest {

inline const std::filesystem::path kFixtureRoot = std::filesystem::path(CREAMLINE_TEST_DATA) / "UiRooms";
inline const std::filesystem::path kShippedAssets = std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets";

// Boxes of the two layers, made from the fixture's templates.
class RegularBox : public UIMessageBox {};
class PopupBox : public UIMessageBox {};
// Has no template of its own: only its base class has one.
class DerivedRegularBox : public RegularBox {};

// A room that notes what the manager did with it.
class RecordingRoom : public Room {
public:
    void OnEnter(const std::shared_ptr<RoomContext>& context) override {
        Room::OnEnter(context);
        journal.push_back("enter");
        contexts.push_back(context);
    }
    void OnLeave() override { journal.push_back("leave"); }

    std::vector<std::string> journal;
    std::vector<std::shared_ptr<RoomContext>> contexts;
};
class RoomA : public RecordingRoom {};
class RoomB : public RecordingRoom {};

// The fixture main scene's start-up object: after a reload it hands over to the game's scene loader.
class SceneStarter : public Engine::Behaviour {
protected:
    void Start() override {
        if (Env::Instance()) {
            Env::Instance()->SceneManager()->OnMainSceneLoaded(*this);
        }
    }
};

inline void RegisterTestTypes() {
    using Engine::TypeRegistry;
    RegisterConfigTypes();
    RegisterEnvTypes();
    RegisterUiTypes();
    RegisterRoomTypes();
    // The shipped UI config lists their boxes.
    RegisterVideoTypes();
    RegisterDebugMenuTypes();
    TypeRegistry::Register<RegularBox>("UiRoomsTest", "RegularBox").Base<UIMessageBox>().Constructor<>();
    TypeRegistry::Register<PopupBox>("UiRoomsTest", "PopupBox").Base<UIMessageBox>().Constructor<>();
    TypeRegistry::Register<DerivedRegularBox>("UiRoomsTest", "DerivedRegularBox")
        .Base<RegularBox>()
        .Constructor<>();
    TypeRegistry::Register<RecordingRoom>("UiRoomsTest", "RecordingRoom").Base<Room>().Constructor<>();
    TypeRegistry::Register<RoomA>("UiRoomsTest", "RoomA").Base<RecordingRoom>().Constructor<>();
    TypeRegistry::Register<RoomB>("UiRoomsTest", "RoomB").Base<RecordingRoom>().Constructor<>();
    TypeRegistry::Register<SceneStarter>("UiRoomsTest", "SceneStarter")
        .Base<Engine::Behaviour>()
        .Constructor<>();
}

// The fixture's paths, as the shipped global config lays them out.
inline std::shared_ptr<GlobalConfig> FixtureGlobalConfig() {
    auto config = Engine::ScriptableObject::CreateInstance<GlobalConfig>();
    config->initialSceneName = "Main";
    config->configsResourcePathPrefix = "Configs/";
    config->configsResourcePathPostfix = "Config";
    config->roomResourcePathPrefix = "Rooms/";
    config->initialRoomName = "UiRoomsTest.RoomA";
    config->uiConfigPath = "UI";
    config->baseContentLibraryPath = "Content/ContentLibrary";
    return config;
}

// A fresh runtime, clock, input and preferences store, and an Env over the fixture data (or, with
// UseShippedAssets, over the game's own data). Frames are of a fixed length.
class EnvFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RegisterTestTypes();
        Engine::Time::SetMaximumDeltaTime(1.0f);
        Engine::PlayerPrefs::SetStore(std::make_shared<Engine::MemoryPrefsStore>());
        previousRoot = Engine::Resources::root();
        balance = Engine::ScriptableObject::CreateInstance<BalanceData>();
        BalanceDataProvider::Create(balance);
    }

    void TearDown() override {
        ShellFixture::TearDown();
        Engine::Resources::SetRoot(previousRoot);
    }

    void StartEnv(const std::filesystem::path& root = kFixtureRoot,
                  std::shared_ptr<GlobalConfig> config = FixtureGlobalConfig()) {
        Engine::Resources::SetRoot(root);
        Env::Create(std::move(config));
    }

    void StartShippedEnv() {
        Engine::Resources::SetRoot(kShippedAssets);
        Env::Create(GlobalConfig::LoadSelf());
    }

    // Input first, as the host runs a frame.
    static void Frame(double seconds = 1.0 / 60.0) {
        Engine::Input::BeginFrame();
        Engine::Time::BeginFrame(seconds);
        Engine::SceneRuntime::RunFrame();
    }

    static Env& TheEnv() { return *Env::Instance(); }

    std::filesystem::path previousRoot;
    std::shared_ptr<BalanceData> balance;
};

}  // namespace UiRoomsTest
