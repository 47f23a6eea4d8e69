#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RunnerSupport.h"
#include "app/creamline/DesktopPlatform.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Workers.h"
#include "engine/player/Player.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "progression/ProgressionRegistration.h"
#include "progression/ProgressionState.h"

// The game booted in this process as the runner boots it, over a data folder (its player's record and
// preferences; the SDK stand-ins' journal goes to data/"inprocess"), and handed to `play` once the main
// scene has loaded; it quits when `play` returns. The run starts from a new process's state, whatever ran
// in this process before, and leaves nothing behind for the next in-process boot: its objects, Env,
// services and statics.
inline void RunInProcess(const TempFolder& data, int32_t seed, const std::function<void(Engine::Player&)>& play) {
    ResetProgressionState();
    Engine::MainThread::Set();
    Engine::Random::InitState(seed);
    RegisterProgressionTypes();
    const std::filesystem::path assets = Assets();
    Engine::Resources::SetRoot(assets);
    Engine::Application::SetDataPath(assets.string());
    Engine::Application::SetStreamingAssetsPath((assets / "StreamingAssets").string());
    Engine::Application::SetPersistentDataPath(data.str());
    Engine::Application::SetTemporaryCachePath((data.path() / "cache").string());
    Engine::PlayerPrefs::SetStore(std::make_shared<Engine::SqlitePrefsStore>(data.path()));
    std::filesystem::create_directories(data.path() / "inprocess");
    {
        Engine::Player player(Engine::PlayerSettings{1.0 / 60.0, false});
        Creamline::DesktopPlatform platform(data.path() / "inprocess", player);
        if (player.Boot("Main")) {
            play(player);
        } else {
            ADD_FAILURE() << "the main scene does not load";
        }
        player.Quit();
    }
    ResetProgressionState();
    Engine::Workers::Shutdown();
    Engine::PlayerPrefs::SetStore(nullptr);
}
