#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/support/TempFolder.h"

extern char** environ;

namespace {

std::filesystem::path Self() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

// The release runner beside this benchmark: build/<preset>/app/creamline.
std::filesystem::path Runner() {
    return Self().parent_path() / "app" / "creamline";
}

std::filesystem::path Assets() {
    return Self().parent_path().parent_path().parent_path() / "assets";
}

// One start of a program: wall time until it printed a line starting with `ready`, and the CPU time it had
// used by then (it is stopped at that line, so that what it would do afterwards is not counted).
struct Start {
    bool ready = false;
    double seconds = 0.0;
    double cpuSeconds = 0.0;
};

Start StartUntil(const std::vector<std::string>& arguments, const std::string& ready) {
    Start start;
    int out[2];
    if (pipe(out) != 0) {
        return start;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return start;
    }
    FILE* lines = fdopen(out[0], "r");
    std::array<char, 512> line{};
    while (!start.ready && fgets(line.data(), line.size(), lines) != nullptr) {
        start.ready = std::string(line.data()).rfind(ready, 0) == 0;
    }
    start.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    kill(pid, SIGKILL);
    fclose(lines);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto toSeconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    start.cpuSeconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
    return start;
}

void Report(benchmark::State& state, const std::vector<Start>& starts) {
    double cpu = 0.0;
    for (const Start& start : starts) {
        cpu += start.cpuSeconds;
    }
    state.counters["cpu_ms"] = starts.empty() ? 0.0 : cpu * 1000.0 / static_cast<double>(starts.size());
}

// From starting the runner process on a fresh data folder to its report of the first room entered: the
// whole cold start of the game (process start, registrations, the main scene, the start-up queue with
// the SDK stand-ins, the consent answer and the first room), at fixed frame time.
void BM_ColdStartToFirstRoom(benchmark::State& state) {
    const std::string runner = Runner().string();
    const std::string assets = Assets().string();
    std::vector<Start> starts;
    for (auto _ : state) {
        Bench::TempFolder data("cold-start");
        const Start start = StartUntil(
            {runner, "run", "--frames", "400", "--assets", assets, "--data-dir", data.path.string()},
            "room entered: ");
        if (!start.ready) {
            state.SkipWithError("the runner never entered a room");
            return;
        }
        state.SetIterationTime(start.seconds);
        starts.push_back(start);
    }
    Report(state, starts);
}
BENCHMARK(BM_ColdStartToFirstRoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The disk syncs of a fresh cold start before the first room, counted by strace when it is installed.
void BM_ColdStartSyncs(benchmark::State& state) {
    if (access("/usr/bin/strace", X_OK) != 0) {
        state.SkipWithError("strace is not installed");
        return;
    }
    const std::string runner = Runner().string();
    const std::string assets = Assets().string();
    double syncs = 0.0;
    double syncsInRun = 0.0;
    for (auto _ : state) {
        Bench::TempFolder data("cold-start");
        const std::filesystem::path trace = data.path / "trace";
        const std::string command = "/usr/bin/strace -f -qq -s 65536 -o '" + trace.string() +
                                    "' -e trace=fsync,fdatasync,write '" + runner +
                                    "' run --frames 200 --assets '" + assets + "' --data-dir '" +
                                    (data.path / "data").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the traced runner failed");
            return;
        }
        std::ifstream lines(trace);
        std::string line;
        int before = 0;
        int all = 0;
        bool entered = false;
        while (std::getline(lines, line)) {
            if (!entered && line.find("room entered: ") != std::string::npos) {
                entered = true;
                before = all;
            }
            if (line.find("fsync(") != std::string::npos || line.find("fdatasync(") != std::string::npos) {
                ++all;
            }
        }
        if (!entered) {
            state.SkipWithError("the runner never entered a room");
            return;
        }
        syncs = before;
        syncsInRun = all;
    }
    state.counters["syncs_before_first_room"] = syncs;
    state.counters["syncs_in_200_frames"] = syncsInRun;
}
BENCHMARK(BM_ColdStartSyncs)->Unit(benchmark::kMillisecond)->Iterations(1);

// The reference for the syncs: one small write and one fdatasync of a file in a fresh data folder.
void BM_ReferenceSyncInDataFolder(benchmark::State& state) {
    Bench::TempFolder data("cold-start");
    const std::string file = (data.path / "sync-probe").string();
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot create a file in the data folder");
        return;
    }
    const std::array<char, 512> block{};
    for (auto _ : state) {
        if (pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size()) || fdatasync(fd) != 0) {
            state.SkipWithError("cannot write and sync");
            break;
        }
    }
    close(fd);
}
BENCHMARK(BM_ReferenceSyncInDataFolder)->Unit(benchmark::kMillisecond);

// The floor of a start, run as its own process: open an SQLite file in a fresh folder with its table,
// parse the main scene file, and say so.
int FloorProgram(const std::string& data, const std::string& scene) {
    sqlite3* db = nullptr;
    if (sqlite3_open((data + "/prefs.sqlite3").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return 1;
    }
    std::ifstream file(scene);
    const nlohmann::json parsed = nlohmann::json::parse(file, nullptr, false);
    if (parsed.is_discarded()) {
        return 1;
    }
    std::printf("ready %zu\n", parsed.size());
    std::fflush(stdout);
    sqlite3_close(db);
    return 0;
}

void BM_ReferenceFloorProgramStart(benchmark::State& state) {
    const std::string self = Self().string();
    const std::string scene = (Assets() / "Scenes" / "Main.json").string();
    std::vector<Start> starts;
    for (auto _ : state) {
        Bench::TempFolder data("cold-start");
        const Start start = StartUntil({self, "--floor-program", data.path.string(), scene}, "ready");
        if (!start.ready) {
            state.SkipWithError("the floor program failed");
            return;
        }
        state.SetIterationTime(start.seconds);
        starts.push_back(start);
    }
    Report(state, starts);
}
BENCHMARK(BM_ReferenceFloorProgramStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--floor-program") == 0) {
        return FloorProgram(argv[2], argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
