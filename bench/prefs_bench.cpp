#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/TempFolder.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

// One save of a 2 KB string and ten small values: a typical flush when the game goes to the background.
void BM_SaveLargeStringAndTenSmallValues(benchmark::State& state) {
    Bench::TempFolder folder("prefs-bench");
    Engine::SqlitePrefsStore store(folder.path);
    const std::string large(2048, 'x');
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        store.SetString("progress", large);
        for (int i = 0; i < 10; ++i) {
            store.SetInt("counter" + std::to_string(i), round + i);
        }
        if (!store.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveLargeStringAndTenSmallValues)->Unit(benchmark::kMicrosecond);

// Reads from a warm store of a few hundred keys: what the game does every frame.
void BM_GetIntOnAWarmStore(benchmark::State& state) {
    Bench::TempFolder folder("prefs-bench");
    Engine::SqlitePrefsStore store(folder.path);
    for (int i = 0; i < 300; ++i) {
        store.SetInt("key" + std::to_string(i), i);
    }
    store.Save();
    const std::string key = "key150";
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(key, -1));
    }
}
BENCHMARK(BM_GetIntOnAWarmStore);

}  // namespace

BENCHMARK_MAIN();
