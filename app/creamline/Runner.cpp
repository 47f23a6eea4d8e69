#include "app/creamline/Runner.h"

#include "app/creamline/DesktopPlatform.h"
#include "app/creamline/GameAccount.h"
#include "app/creamline/RewardBoxesPlayer.h"
#include "app/creamline/Snapshot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Workers.h"
#include "engine/player/Player.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "progression/ProgressionRegistration.h"
#include "progression/ProgressionState.h"
#include "sdk/java/DesktopActivity.h"
#include "shell/env/Env.h"

namespace Creamline {
namespace fs = std::filesystem;

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return (fs::path(xdg) / "creamline").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (fs::path(home) / ".local" / "share" / "creamline").string();
    }
    return (fs::current_path() / "creamline-data").string();
}

namespace {

// An exclusive lock on the data folder's lock file for as long as the runner uses the folder, so that two
// runners never write one preferences store and journal at the same time. The kernel drops the lock when
// the process ends, however it ends.
class DataFolderLock {
public:
    explicit DataFolderLock(const fs::path& folder) {
        const fs::path file = folder / "creamline.lock";
        descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor < 0) {
            problem = "cannot open '" + file.string() + "': " + std::strerror(errno);
            return;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            busy = errno == EWOULDBLOCK;
            problem = std::strerror(errno);
            ::close(descriptor);
            descriptor = -1;
        }
    }
    ~DataFolderLock() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return descriptor >= 0; }
    // Another process holds the lock.
    bool Busy() const { return busy; }
    const std::string& Problem() const { return problem; }

private:
    int descriptor = -1;
    bool busy = false;
    std::string problem;
};

size_t CountObjects() {
    size_t count = 0;
    Engine::SceneRuntime::ForEachGameObject(true, [&count](Engine::GameObject&) {
        ++count;
        return false;
    });
    return count;
}

}  // namespace

int Run(const RunOptions& options, std::ostream& out, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    Engine::Log::SetLevel(options.logLevel);

    std::error_code ec;
    const fs::path assets = fs::absolute(options.assetsDir, ec);
    if (ec || !fs::is_directory(assets / "Scenes")) {
        err << "creamline: no game data at '" << options.assetsDir
            << "' (expected a folder with Scenes/ in it)\n";
        return 2;
    }
    if (options.dataDir && options.dataDir->empty()) {
        err << "creamline: --data-dir names no folder; give a folder, or leave the option out for the "
               "default one\n";
        return 2;
    }
    const fs::path data = options.dataDir ? fs::path(*options.dataDir) : fs::path(DefaultDataDir());
    fs::create_directories(data, ec);
    if (ec || !fs::is_directory(data)) {
        err << "creamline: cannot use the data folder '" << data.string() << "': " << ec.message() << "\n";
        return 2;
    }
    const DataFolderLock lock(data);
    if (lock.Busy()) {
        err << "creamline: the data folder '" << data.string()
            << "' is in use by another runner; wait for it to end or give another --data-dir\n";
        return 2;
    }
    if (!lock.Held()) {
        err << "creamline: cannot lock the data folder '" << data.string() << "': " << lock.Problem() << "\n";
        return 2;
    }

    // What a new process of the app sets up before its first scene: at the start of the run, and again
    // when the device relaunches it after a hard restart.
    const auto startProcess = [&] {
        Engine::MainThread::Set();
        Engine::Random::InitState(static_cast<uint32_t>(options.seed));
        RegisterProgressionTypes();
        Engine::Resources::SetRoot(assets);
        Engine::Application::SetDataPath(assets.string());
        Engine::Application::SetStreamingAssetsPath((assets / "StreamingAssets").string());
        Engine::Application::SetPersistentDataPath(data.string());
        Engine::Application::SetTemporaryCachePath((data / "cache").string());
        Engine::PlayerPrefs::SetStore(std::make_shared<Engine::SqlitePrefsStore>(data));
        if (options.language) {
            Engine::Application::SetSystemLanguage(*options.language);
        }
        Engine::SceneManager::sceneLoaded().Add([&out](Engine::Scene scene, Engine::LoadSceneMode) {
            out << "scene loaded: " << scene.name() << "\n";
        });
    };
    startProcess();

    Engine::Player player(Engine::PlayerSettings{1.0 / options.fps, false});
    DesktopPlatform platform(data, player);
    out << "creamline: data " << data.string() << ", seed " << options.seed << "\n";
    if (!platform.journalOpen()) {
        err << "creamline: cannot write the journal '" << platform.journalPath().string() << "'\n";
        return 2;
    }
    if (!player.Boot("Main")) {
        err << "creamline: cannot read the main scene under '" << (assets / "Scenes").string() << "'\n";
        return 3;
    }
    GameAccount account(out);
    ScriptedPlayer scripted(options.consent, options.player, options.videos, out);
    // Each list holds its frames latest first, so that the next one is at the back.
    const auto latestFirst = [](std::vector<int64_t> frames) {
        std::sort(frames.begin(), frames.end(), std::greater<>());
        return frames;
    };
    std::vector<int64_t> softRestarts = latestFirst(options.softRestartFrames);
    std::vector<int64_t> hardRestarts = latestFirst(options.hardRestartFrames);
    const auto due = [&player](std::vector<int64_t>& frames) {
        if (frames.empty() || player.framesRun() < frames.back()) {
            return false;
        }
        frames.pop_back();
        return true;
    };
    SnapshotSchedule snapshots({options.snapshots.begin(), options.snapshots.end()}, data / "Snapshots", out, err);
    RewardBoxesPlayer rewards(options.videos, out);
    // Cleared by every start of the game, whose first room entry credits rewards a killed run left kept.
    bool gameReady = false;
    const auto play = [&] {
        player.RunUntil(
            [&] {
                if (Sdk::Java::DesktopActivity::ProcessKilled()) {
                    return true;
                }
                snapshots.Poll(player.framesRun());
                account.Poll();
                if (options.levels > 0 && account.levelsEnded() >= options.levels) {
                    return true;
                }
                // What the debug menu's Restart does, and the hard restart it can ask for.
                if (due(softRestarts) && Env::Instance()) {
                    out << "soft restart at frame " << player.framesRun() << "\n";
                    Env::Instance()->FullRestart(false);
                    account.Restarted(false);
                    gameReady = false;
                }
                if (due(hardRestarts) && Env::Instance()) {
                    out << "hard restart at frame " << player.framesRun() << "\n";
                    Env::Instance()->FullRestart(true);
                    // A killed process runs no further frame.
                    if (Sdk::Java::DesktopActivity::ProcessKilled()) {
                        return true;
                    }
                }
                // Once a room is entered there is no consent popup left to tap.
                scripted.Poll(account.roomsEntered().empty());
                if (!gameReady && !account.roomsEntered().empty() && Env::Instance()) {
                    gameReady = true;
                    rewards.OnGameReady();
                }
                rewards.Poll();
                return false;
            },
            options.frames - player.framesRun());
    };
    play();
    // The app killed its own process: the game stops at once, with what the preferences store had not
    // flushed, and the device starts it again when the alarm it set goes off.
    while (Sdk::Java::DesktopActivity::ProcessKilled()) {
        out << "process killed at frame " << player.framesRun() << "\n";
        const std::optional<Sdk::Java::DesktopActivity::Alarm> alarm =
            Sdk::Java::DesktopActivity::PendingAlarm();
        ResetProgressionState();
        Engine::PlayerPrefs::SetStore(nullptr);
        if (!alarm) {
            out << "no alarm was set: the game stays closed\n";
            break;
        }
        const int64_t delayMillis = std::max<int64_t>(0, alarm->triggerAtMillis - alarm->setAtMillis);
        const int64_t waitFrames = (delayMillis * options.fps + 999) / 1000;
        for (int64_t i = 0; i < waitFrames && player.framesRun() < options.frames; ++i) {
            player.RunFrame();
        }
        if (player.framesRun() >= options.frames) {
            break;
        }
        startProcess();
        DesktopPlatform::InstallStandIns(data);
        account.Restarted(true);
        gameReady = false;
        out << "relaunched at frame " << player.framesRun() << "\n";
        if (!player.Boot("Main")) {
            err << "creamline: cannot read the main scene under '" << (assets / "Scenes").string() << "'\n";
            return 3;
        }
        play();
    }
    snapshots.Finish(player.framesRun());
    out << "levels ended: " << account.levelsEnded() << "\n";
    const size_t alive = CountObjects();
    player.Quit();

    out << "frames: " << player.framesRun() << " (" << static_cast<double>(player.framesRun()) / options.fps
        << " s of game time at " << options.fps << " fps)\n";
    out << "objects alive: " << alive << "\n";

    Engine::SceneRuntime::Reset();
    Engine::Workers::Shutdown();
    Engine::PlayerPrefs::SetStore(nullptr);

    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    out << "time: " << took.count() << " s\n";
    return snapshots.ok() ? 0 : 1;
}

}  // namespace Creamline
