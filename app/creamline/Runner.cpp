#include "app/creamline/Runner.h"

#include "app/creamline/DesktopPlatform.h"
#include "app/creamline/ExitCodes.h"
#include "app/creamline/GameAccount.h"
#include "app/creamline/EconomyPlayer.h"
#include "app/creamline/LotteryPlayer.h"
#include "app/creamline/RewardBoxesPlayer.h"
#include "app/creamline/Scenario.h"
#include "app/creamline/Snapshot.h"
#include "app/creamline/SweetShopPlayer.h"
#include "app/creamline/WallClock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

#include "ads_analytics/consent/UserConsentManager.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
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
#include "framework/contracts/IAdvertisingManager.h"
#include "framework/services/Services.h"
#include "progression/ProgressionRegistration.h"
#include "progression/ProgressionState.h"
#include "sdk/journal/Journal.h"
#include "sdk/java/DesktopActivity.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/ui/UIOverlay.h"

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

// The machine's date and time now, in ISO-8601 UTC, whatever clock the game reads.
std::string SystemDate() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The signal that asked the run to end (SIGINT or SIGTERM), 0 while none did. The frame loop looks at it
// once a frame and ends the run as quitting would.
volatile std::sig_atomic_t stopSignal = 0;

void AskToStop(int signal) {
    stopSignal = signal;
}

// SIGINT and SIGTERM end the run at the next frame rather than the process at once; the former handlers
// come back when the run ends.
class StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = &AskToStop;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &previousInt_);
        ::sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~StopSignals() {
        ::sigaction(SIGINT, &previousInt_, nullptr);
        ::sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    [[nodiscard]] static bool Asked() { return stopSignal != 0; }
    [[nodiscard]] static int Signal() { return stopSignal; }

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

// A line on stderr that shows how far a long run got, rewritten in place about twice a second; only when
// stderr is a terminal, so that logs and pipes never see it.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, int64_t frames, int fps)
        : err_(err), frames_(frames), fps_(fps), shown_(::isatty(STDERR_FILENO) == 1) {}

    void Poll(int64_t framesRun, size_t rooms, int levels) {
        if (!shown_ || (framesRun & 63) != 0) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(500)) {
            return;
        }
        last_ = now;
        const double percent = frames_ > 0 ? 100.0 * static_cast<double>(framesRun) / static_cast<double>(frames_) : 100.0;
        char line[160];
        std::snprintf(line, sizeof(line), "\r\033[Kframe %lld of %lld (%.1f %%), %.1f s of game time, %zu room(s), %d level(s)",
                      static_cast<long long>(framesRun), static_cast<long long>(frames_), percent,
                      static_cast<double>(framesRun) / fps_, rooms, levels);
        // The cursor goes back to the line's start, so that an account line printed to the same terminal
        // writes over the progress rather than after it.
        err_ << line << '\r' << std::flush;
        written_ = true;
    }
    // Clears the line before the closing lines.
    void Finish() {
        if (written_) {
            err_ << "\r\033[K" << std::flush;
            written_ = false;
        }
    }

private:
    std::ostream& err_;
    int64_t frames_;
    int fps_;
    bool shown_;
    bool written_ = false;
    std::chrono::steady_clock::time_point last_{};
};

size_t CountObjects() {
    size_t count = 0;
    Engine::SceneRuntime::ForEachGameObject(true, [&count](Engine::GameObject&) {
        ++count;
        return false;
    });
    return count;
}

// A full-screen ad covers the game: a person's touches reach the ad, not the game under it.
bool AdCoversTheGame() {
    const std::shared_ptr<Modules::General::Abstraction::IAdvertisingManager> manager =
        Modules::General::Services::AdvertisingManager();
    return manager && manager->IsFullScreenAdShowing();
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
        return kExitAssets;
    }
    if (options.dataDir && options.dataDir->empty()) {
        err << "creamline: --data-dir names no folder; give a folder, or leave the option out for the "
               "default one\n";
        return kExitData;
    }
    std::optional<Scenario> scenario;
    if (options.scenarioPath) {
        std::string problem;
        scenario = Scenario::Read(*options.scenarioPath, problem);
        if (!scenario) {
            err << "creamline: " << problem << "\n";
            return kExitData;
        }
    }
    const fs::path data = options.dataDir ? fs::path(*options.dataDir) : fs::path(DefaultDataDir());
    fs::create_directories(data, ec);
    if (ec || !fs::is_directory(data)) {
        err << "creamline: cannot use the data folder '" << data.string() << "': " << ec.message() << "\n";
        return kExitData;
    }
    const DataFolderLock lock(data);
    if (lock.Busy()) {
        err << "creamline: the data folder '" << data.string()
            << "' is in use by another runner; wait for it to end or give another --data-dir\n";
        return kExitData;
    }
    if (!lock.Held()) {
        err << "creamline: cannot lock the data folder '" << data.string() << "': " << lock.Problem() << "\n";
        return kExitData;
    }

    WallClock wallClock(options.clock, 1.0 / options.fps);
    // The rooms entered before the current process of the app started: its start-up ends with the next one.
    size_t roomsBeforeProcess = 0;
    bool startUpEnded = false;
    // What a new process of the app sets up before its first scene: at the start of the run, and again
    // when the device relaunches it after a hard restart.
    const auto startProcess = [&] {
        Engine::MainThread::Set();
        wallClock.Install();
        Engine::Random::InitState(static_cast<uint32_t>(options.seed));
        RegisterProgressionTypes();
        Engine::Resources::SetRoot(assets);
        Engine::Application::SetDataPath(assets.string());
        Engine::Application::SetStreamingAssetsPath((assets / "StreamingAssets").string());
        Engine::Application::SetPersistentDataPath(data.string());
        Engine::Application::SetTemporaryCachePath((data / "cache").string());
        // The many small saves of the start are synced together once the first room is entered.
        Engine::PlayerPrefs::SetStore(std::make_shared<Engine::SqlitePrefsStore>(
            data, Engine::SqlitePrefsStore::DefaultFileName, Engine::SqlitePrefsStore::Sync::AfterStartUp));
        startUpEnded = false;
        if (options.language) {
            Engine::Application::SetSystemLanguage(*options.language);
        }
        Engine::SceneManager::sceneLoaded().Add([&out](Engine::Scene scene, Engine::LoadSceneMode) {
            out << "scene loaded: " << scene.name() << "\n";
        });
    };
    startProcess();

    // Errors and exceptions the game logs, from any thread, for the exit status. The engine's reset on a
    // relaunch forgets the handler, so each new process adds it again.
    struct LoggedProblems {
        std::atomic<int64_t> errors{0};
        std::atomic<int64_t> exceptions{0};
    };
    const auto problems = std::make_shared<LoggedProblems>();
    const auto countProblems = [problems] {
        Engine::Log::MessageReceived().Add([problems](const std::string&, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Exception) {
                problems->exceptions.fetch_add(1, std::memory_order_relaxed);
            } else if (type == Engine::LogType::Error || type == Engine::LogType::Assert) {
                problems->errors.fetch_add(1, std::memory_order_relaxed);
            }
        });
    };
    countProblems();

    Engine::Player player(Engine::PlayerSettings{1.0 / options.fps, false});
    DesktopPlatform platform(data, player);
    out << "creamline: data " << data.string() << ", seed " << options.seed << "\n";
    if (!platform.journalOpen()) {
        err << "creamline: cannot write the journal '" << platform.journalPath().string() << "'\n";
        return kExitData;
    }
    // Each run's records follow a header that says how it was started; only its date differs between two
    // runs started alike.
    Sdk::Journal::Append("runner", "RunStarted",
                         {{"version", CREAMLINE_VERSION},
                          {"seed", options.seed},
                          {"fps", options.fps},
                          {"clock", wallClock.Describe()},
                          {"data", data.string()},
                          {"date", SystemDate()}});
    if (!player.Boot("Main")) {
        err << "creamline: cannot read the main scene under '" << (assets / "Scenes").string() << "'\n";
        return kExitAssets;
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
    const StopSignals stopSignals;
    ProgressLine progress(err, options.frames, options.fps);
    SnapshotSchedule snapshots({options.snapshots.begin(), options.snapshots.end()}, data / "Snapshots", out, err);
    RewardBoxesPlayer rewards(options.videos, out);
    SweetShopPlayer sweetShop(out);
    LotteryPlayer lottery(options.videos, out);
    EconomyPlayer economy(options.videos, out);
    const auto play = [&] {
        player.RunUntil(
            [&] {
                if (Sdk::Java::DesktopActivity::ProcessKilled()) {
                    return true;
                }
                wallClock.SetFrames(player.framesRun());
                if (StopSignals::Asked()) {
                    return true;
                }
                progress.Poll(player.framesRun(), account.roomsEntered().size(), account.levelsEnded());
                snapshots.Poll(player.framesRun());
                account.Poll();
                if (!startUpEnded && account.roomsEntered().size() > roomsBeforeProcess) {
                    Engine::PlayerPrefs::EndStartUp();
                    startUpEnded = true;
                }
                // The last level's boxes are answered and the room is back in the sweet shop first.
                const bool levelsPlayed = options.levels > 0 && account.levelsEnded() >= options.levels;
                if (levelsPlayed && SweetShopPlayer::SweetShopOnScreen()) {
                    return true;
                }
                // What the debug menu's Restart does, and the hard restart it can ask for.
                if (due(softRestarts) && Env::Instance()) {
                    out << "soft restart at frame " << player.framesRun() << "\n";
                    Env::Instance()->FullRestart(false);
                    account.Restarted(false);
                }
                if (due(hardRestarts) && Env::Instance()) {
                    out << "hard restart at frame " << player.framesRun() << "\n";
                    Env::Instance()->FullRestart(true);
                    // A killed process runs no further frame.
                    if (Sdk::Java::DesktopActivity::ProcessKilled()) {
                        return true;
                    }
                }
                if (scenario && scenario->Poll(player, account, wallClock, options.fps, out)) {
                    return true;
                }
                // A person waits for a full-screen ad to close before touching the game again.
                if (AdCoversTheGame()) {
                    return false;
                }
                // Once a room is entered there is no consent popup left to tap.
                scripted.Poll(account.roomsEntered().empty());
                // The idle player touches no box and no button of the sweet shop either.
                if (options.player != LevelPlayer::Idle) {
                    rewards.Poll();
                    lottery.Poll();
                    economy.Poll();
                    // The shop and a full piggy bank come before the next upgrade or level; once the run's
                    // levels are played no further one starts.
                    sweetShop.Poll(economy.Busy(), !levelsPlayed);
                }
                return false;
            },
            options.frames - player.framesRun());
    };
    play();
    // The app killed its own process: the game stops at once, with what the preferences store had not
    // flushed, and the device starts it again when the alarm it set goes off.
    while (Sdk::Java::DesktopActivity::ProcessKilled() && !StopSignals::Asked()) {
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
        for (int64_t i = 0; i < waitFrames && player.framesRun() < options.frames && !StopSignals::Asked(); ++i) {
            player.RunFrame();
            wallClock.SetFrames(player.framesRun());
        }
        if (player.framesRun() >= options.frames || StopSignals::Asked()) {
            break;
        }
        startProcess();
        countProblems();
        roomsBeforeProcess = account.roomsEntered().size();
        DesktopPlatform::InstallStandIns(data);
        account.Restarted(true);
        out << "relaunched at frame " << player.framesRun() << "\n";
        if (!player.Boot("Main")) {
            err << "creamline: cannot read the main scene under '" << (assets / "Scenes").string() << "'\n";
            return kExitAssets;
        }
        play();
    }
    progress.Finish();
    if (StopSignals::Asked()) {
        out << "stopped by " << (StopSignals::Signal() == SIGINT ? "SIGINT" : "SIGTERM") << " at frame "
            << player.framesRun() << "\n";
    }
    snapshots.Finish(player.framesRun());
    out << "levels ended: " << account.levelsEnded() << "\n";
    const size_t alive = CountObjects();
    player.Quit();
    // What the quit left in the preferences: the summary's inventory is what the next run will find.
    const std::string storedInventory = Engine::PlayerPrefs::GetString(Inventory::INVENTORY_PREFS_KEY, "");
    const bool consentGiven = Engine::PlayerPrefs::GetInt(UserConsentManager::PrefsConsentKey) > 0;

    out << "frames: " << player.framesRun() << " (" << static_cast<double>(player.framesRun()) / options.fps
        << " s of game time at " << options.fps << " fps)\n";
    out << "objects alive: " << alive << "\n";

    Engine::SceneRuntime::Reset();
    Engine::Workers::Shutdown();
    Engine::PlayerPrefs::SetStore(nullptr);

    const int64_t errors = problems->errors.load();
    const int64_t exceptions = problems->exceptions.load();
    int status = kExitOk;
    if (errors + exceptions > 0 && !options.allowErrors) {
        err << "creamline: the game logged " << errors << " error(s) and " << exceptions
            << " exception(s) (--allow-errors lets the run pass anyway)\n";
        status = kExitGameErrors;
    } else if (account.roomsEntered().empty()) {
        err << "creamline: the game never entered a room\n";
        status = kExitNoRoom;
    } else if (!snapshots.ok()) {
        status = kExitPicture;
    }
    // A run ended by a signal says so, as a shell expects of a program a signal ended, after it closed
    // as quitting would.
    if (StopSignals::Asked()) {
        status = kExitInterruptedBase + StopSignals::Signal();
    }

    if (options.summaryPath) {
        Engine::Json summary = Engine::Json::object();
        summary["seed"] = options.seed;
        summary["frames"] = player.framesRun();
        summary["gameSeconds"] = static_cast<double>(player.framesRun()) / options.fps;
        summary["roomsEntered"] = account.roomsEntered();
        summary["boxesOpened"] = account.boxesOpened();
        summary["levelsEnded"] = account.levelsEnded();
        summary["analyticsEvents"] = account.analyticsEvents();
        summary["adRequests"] = account.adRequests();
        summary["adAnswers"] = account.adAnswers();
        summary["errorsLogged"] = errors;
        summary["exceptionsLogged"] = exceptions;
        summary["consent"] = {{"answer", options.consent == ConsentAnswer::Accept ? "accept" : "wait"},
                              {"given", consentGiven}};
        // A stored text that is not JSON is shown as the text it is.
        Engine::Json inventory = storedInventory.empty() ? Engine::Json(nullptr)
                                                         : Engine::Json::parse(storedInventory, nullptr, false);
        summary["inventory"] = inventory.is_discarded() ? Engine::Json(storedInventory) : inventory;
        summary["exitStatus"] = status;
        std::ofstream file(*options.summaryPath, std::ios::out | std::ios::trunc | std::ios::binary);
        file << summary.dump(2) << "\n";
        file.flush();
        if (!file) {
            err << "creamline: cannot write the summary '" << *options.summaryPath << "'\n";
            status = kExitData;
        }
    }

    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    out << "time: " << took.count() << " s\n";
    return status;
}

}  // namespace Creamline
