#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/creamline/DesktopPlatform.h"
#include "app/creamline/EconomyPlayer.h"
#include "app/creamline/GameAccount.h"
#include "app/creamline/LotteryPlayer.h"
#include "app/creamline/RewardBoxesPlayer.h"
#include "app/creamline/ScriptedPlayer.h"
#include "bench/support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/player/Player.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/core/Workers.h"
#include "engine/scene/SceneRuntime.h"
#include "gameplay/level/GameplayController.h"
#include "gameplay/level/GameplayRoomUI.h"
#include "progression/ProgressionRegistration.h"
#include "shell/env/Env.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/RoomManager.h"

// Whole levels played headless by the automatic player, as `creamline run` plays them: a fresh install
// boots the game once, and every iteration plays the next level from its room entry to its end (the
// first one is the tutorial level, then the levels that follow it). Only the game's own frames are
// timed, not the player's looking at the screen. Counters: the frames of a level, the mean and the
// longest frame, and how many times faster than real time (60 frames a second) a level plays.
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60.0;
// A level ends long before this; more means the player is stuck.
constexpr int64_t kMaxLevelFrames = 60 * 60 * 10;

fs::path Assets() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "assets"; }

class Session {
public:
    Session() {
        if (data_.empty()) {
            std::fprintf(stderr, "level bench: no temporary data folder\n");
            std::exit(1);
        }
        Engine::Log::SetLevel(Engine::LogLevel::Error);
        Engine::MainThread::Set();
        Engine::Random::InitState(1);
        RegisterProgressionTypes();
        const fs::path assets = Assets();
        Engine::Resources::SetRoot(assets);
        Engine::Application::SetDataPath(assets.string());
        Engine::Application::SetStreamingAssetsPath((assets / "StreamingAssets").string());
        Engine::Application::SetPersistentDataPath(data_.string());
        Engine::Application::SetTemporaryCachePath((data_ / "cache").string());
        Engine::PlayerPrefs::SetStore(std::make_shared<Engine::SqlitePrefsStore>(data_));
        player_ = std::make_unique<Engine::Player>(Engine::PlayerSettings{kFrameSeconds, false});
        platform_ = std::make_unique<Creamline::DesktopPlatform>(data_, *player_);
        if (!player_->Boot("Main")) {
            std::fprintf(stderr, "level bench: the game does not boot from %s\n", assets.c_str());
            std::exit(1);
        }
        account_ = std::make_unique<Creamline::GameAccount>(out_);
        scripted_ = std::make_unique<Creamline::ScriptedPlayer>(
            Creamline::ConsentAnswer::Accept, Creamline::LevelPlayer::Auto, Creamline::VideoAnswer::Watch, out_);
        rewards_ = std::make_unique<Creamline::RewardBoxesPlayer>(Creamline::VideoAnswer::Watch, out_);
        lottery_ = std::make_unique<Creamline::LotteryPlayer>(Creamline::VideoAnswer::Watch, out_);
        economy_ = std::make_unique<Creamline::EconomyPlayer>(Creamline::VideoAnswer::Watch, out_);
        // The start-up ends in the tutorial level's room.
        Watch([this] { return Env::Instance() && Env::Instance()->Rooms() && GameplayRoomUI::Controller(); },
              60 * 60);
    }

    ~Session() {
        player_->Quit();
        economy_.reset();
        lottery_.reset();
        rewards_.reset();
        scripted_.reset();
        account_.reset();
        platform_.reset();
        player_.reset();
        Engine::SceneRuntime::Reset();
        Engine::Workers::Shutdown();
        Engine::PlayerPrefs::SetStore(nullptr);
    }

    struct Level {
        int64_t frames = 0;
        double seconds = 0.0;
        double longestFrame = 0.0;
    };

    // Plays the level on the screen, or enters the next one first, until it ended.
    Level PlayLevel() {
        if (!GameplayRoomUI::Controller() || GameplayRoomUI::Controller()->Summary()) {
            // The player answers the boxes of the result road (reward boxes, lottery, chest) and is back in
            // the sweet shop, where it also answers the shop's own boxes; then what its start button does.
            Watch(
                [this] {
                    return Env::Instance()->Rooms()->MetagameRoom() != nullptr && !GameplayRoomUI::Controller() &&
                           !economy_->Busy();
                },
                60 * 60);
            Env::Instance()->Rooms()->SwitchToRoom<GameplayRoom>(true, std::make_shared<GameplayRoomContext>(), {});
        }
        // The level ends when its result is known (or when its room is left without one).
        const GameplayController* playing = nullptr;
        Level level;
        while (true) {
            const GameplayController* shown = GameplayRoomUI::Controller();
            if (playing == nullptr && shown != nullptr && !shown->Summary()) {
                playing = shown;
            }
            if (playing != nullptr && (shown != playing || shown->Summary())) {
                break;
            }
            if (level.frames >= kMaxLevelFrames) {
                std::fprintf(stderr, "level bench: the level did not end:\n%s\n", out_.str().c_str());
                std::exit(1);
            }
            const auto started = Clock::now();
            player_->RunFrame();
            const double took = std::chrono::duration<double>(Clock::now() - started).count();
            level.seconds += took;
            level.longestFrame = std::max(level.longestFrame, took);
            ++level.frames;
            Look();
        }
        return level;
    }

private:
    void Look() {
        account_->Poll();
        scripted_->Poll(account_->roomsEntered().empty());
        rewards_->Poll();
        lottery_->Poll();
        economy_->Poll();
        // Only the account's lines of the level that ended are kept.
        if (out_.tellp() > (1 << 20)) {
            out_.str({});
        }
    }

    template <class Done>
    void Watch(Done done, int64_t maxFrames) {
        for (int64_t i = 0; i < maxFrames; ++i) {
            Look();
            if (done()) {
                return;
            }
            player_->RunFrame();
        }
        std::fprintf(stderr, "level bench: the game did not get there:\n%s\n", out_.str().c_str());
        std::exit(1);
    }

    // Declared first, so that the folder goes last, after the store and the player that write into it.
    Bench::TempFolder folder_{"creamline-level-bench"};
    const fs::path data_ = folder_.path;
    std::ostringstream out_;
    std::unique_ptr<Engine::Player> player_;
    std::unique_ptr<Creamline::DesktopPlatform> platform_;
    std::unique_ptr<Creamline::GameAccount> account_;
    std::unique_ptr<Creamline::ScriptedPlayer> scripted_;
    std::unique_ptr<Creamline::RewardBoxesPlayer> rewards_;
    std::unique_ptr<Creamline::LotteryPlayer> lottery_;
    std::unique_ptr<Creamline::EconomyPlayer> economy_;
};

std::unique_ptr<Session> session;

Session& TheSession() {
    if (!session) {
        session = std::make_unique<Session>();
    }
    return *session;
}

void BM_WholeLevel(benchmark::State& state) {
    Session& session = TheSession();
    int64_t frames = 0;
    double seconds = 0.0;
    double longest = 0.0;
    for (auto _ : state) {
        const Session::Level level = session.PlayLevel();
        state.SetIterationTime(level.seconds);
        frames += level.frames;
        seconds += level.seconds;
        longest = std::max(longest, level.longestFrame);
    }
    const auto levels = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / levels;
    state.counters["us_per_frame"] = seconds / static_cast<double>(frames) * 1e6;
    state.counters["longest_frame_us"] = longest * 1e6;
    state.counters["x_real_time"] = static_cast<double>(frames) * kFrameSeconds / seconds;
}
// Each iteration is one level: the tutorial, then the common levels that follow it.
BENCHMARK(BM_WholeLevel)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The game ends before the process: its threads and its store are closed in order.
    session.reset();
    return 0;
}
