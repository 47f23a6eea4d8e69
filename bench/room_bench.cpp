#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/creamline/DesktopPlatform.h"
#include "app/creamline/ScriptedPlayer.h"
#include "bench/support/TempFolder.h"
#include "engine/core/Random.h"
#include "engine/player/Player.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/core/MainThread.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/core/Workers.h"
#include "progression/ProgressionRegistration.h"
#include "shell/env/Env.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/RoomManager.h"

namespace {

std::filesystem::path Assets() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "assets";
}

// The game booted as the desktop runner boots it, on a fresh data folder, up to the gameplay room of the
// first level, where nobody touches the screen.
class IdleGame {
public:
    IdleGame() {
        Engine::MainThread::Set();
        Engine::Random::InitState(1);
        RegisterProgressionTypes();
        const std::filesystem::path assets = Assets();
        Engine::Resources::SetRoot(assets);
        Engine::Application::SetDataPath(assets.string());
        Engine::Application::SetStreamingAssetsPath((assets / "StreamingAssets").string());
        Engine::Application::SetPersistentDataPath(data_.string());
        Engine::Application::SetTemporaryCachePath((data_ / "cache").string());
        Engine::PlayerPrefs::SetStore(std::make_shared<Engine::SqlitePrefsStore>(data_));
        player_ = std::make_unique<Engine::Player>(Engine::PlayerSettings{1.0 / 60.0, false});
        platform_ = std::make_unique<Creamline::DesktopPlatform>(data_, *player_);
        ready_ = player_->Boot("Main");
        Creamline::ScriptedPlayer consent(Creamline::ConsentAnswer::Accept, Creamline::LevelPlayer::Idle,
                                          Creamline::VideoAnswer::Decline, out_);
        const auto inGameplayRoom = [] {
            const auto& env = Env::Instance();
            return env && env->Rooms() && std::dynamic_pointer_cast<GameplayRoom>(env->Rooms()->CurrentRoom()) != nullptr;
        };
        ready_ = ready_ && player_->RunUntil(
                               [&] {
                                   consent.Poll(true);
                                   return inGameplayRoom();
                               },
                               5000);
        // The room's opening settles before the frames are timed.
        player_->RunFrames(600);
        std::fprintf(stderr, "room bench: %s\n", out_.str().c_str());
    }

    ~IdleGame() {
        player_->Quit();
        platform_.reset();
        player_.reset();
        Engine::SceneRuntime::Reset();
        Engine::Workers::Shutdown();
        Engine::PlayerPrefs::SetStore(nullptr);
    }

    bool ready() const { return ready_; }
    Engine::Player& player() { return *player_; }

private:
    // Declared first, so that the folder goes last, after the store and the player that write into it.
    Bench::TempFolder folder_{"room-bench"};
    const std::filesystem::path data_ = folder_.path;
    std::ostringstream out_;
    std::unique_ptr<Engine::Player> player_;
    std::unique_ptr<Creamline::DesktopPlatform> platform_;
    bool ready_ = false;
};

// One frame of the gameplay room while the player does not touch the screen: the engine's whole frame
// with the room's canvases, the inactivity timer and its ad checks.
void BM_IdleGameplayRoomFrame(benchmark::State& state) {
    // One game for every repetition: the engine's and the game's state is process-wide.
    static IdleGame game;
    if (!game.ready()) {
        state.SkipWithError("the game did not reach the gameplay room");
        return;
    }
    for (auto _ : state) {
        game.player().RunFrame();
    }
}
BENCHMARK(BM_IdleGameplayRoomFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000)->Repetitions(3);

// The reference for a frame: a virtual call per behaviour of the room, the least a frame can do.
struct Tick {
    virtual ~Tick() = default;
    virtual void Update(int& frame) = 0;
};
struct Counter final : Tick {
    void Update(int& frame) override { ++frame; }
};

void BM_ReferenceVirtualCall(benchmark::State& state) {
    std::unique_ptr<Tick> tick = std::make_unique<Counter>();
    benchmark::DoNotOptimize(tick);
    int frame = 0;
    for (auto _ : state) {
        tick->Update(frame);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_ReferenceVirtualCall);

}  // namespace

BENCHMARK_MAIN();
