#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The release runner beside this benchmark: build/<preset>/app/creamline.
std::filesystem::path Runner() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "app" / "creamline";
}

std::filesystem::path Assets() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() /
           "assets";
}

// From starting the runner process on a fresh data folder to its report of the first room entered: the
// whole cold start of the game (process start, registrations, the main scene, the start-up queue with
// the SDK stand-ins, the consent answer and the first room), at fixed frame time.
void BM_ColdStartToFirstRoom(benchmark::State& state) {
    const std::string runner = Runner().string();
    const std::string assets = Assets().string();
    for (auto _ : state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "cold-start-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const std::string command = "'" + runner + "' run --frames 400 --assets '" + assets +
                                    "' --data-dir '" + pattern + "' 2>/dev/null";
        const auto started = std::chrono::steady_clock::now();
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            state.SkipWithError("cannot start the runner");
            return;
        }
        std::array<char, 512> line{};
        bool entered = false;
        while (!entered && fgets(line.data(), line.size(), pipe) != nullptr) {
            entered = std::string(line.data()).rfind("room entered: ", 0) == 0;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        while (fgets(line.data(), line.size(), pipe) != nullptr) {
        }
        pclose(pipe);
        std::error_code error;
        std::filesystem::remove_all(pattern, error);
        if (!entered) {
            state.SkipWithError("the runner never entered a room");
            return;
        }
        state.SetIterationTime(took.count());
    }
}
BENCHMARK(BM_ColdStartToFirstRoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
