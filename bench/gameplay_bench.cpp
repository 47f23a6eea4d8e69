#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/Random.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "gameplay/GameplayRegistration.h"
#include "gameplay/GameplayState.h"
#include "gameplay/belt/Conveyor.h"
#include "gameplay/belt/ShapeGenerator.h"
#include "gameplay/cream/CreamCreator.h"
#include "gameplay/cream/CreamHandOff.h"
#include "gameplay/cream/CreamSkinMeshGenerator.h"
#include "gameplay/cream/Valve.h"
#include "shell/configs/BalanceData.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/content/ContentManager.h"
#include "shell/content/LevelAsset.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayControllerBase.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/RoomManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeedScale = 1.5f;

std::filesystem::path Assets() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "assets";
}

// The shipped rig and common level in the gameplay room at level index 1, as the level's controller builds
// them. With ownCream the belt is built without the cream creator, so that the caller ticks the cream
// itself and can time it alone.
struct Level {
    Engine::Ref<Conveyor> conveyor;
    Engine::Ref<Valve> valve;
    Engine::Ref<CreamCreator> creator;
    std::unique_ptr<CreamHandOff> handOff;
    bool ownCream = false;
    int frame = 0;

    explicit Level(bool timeCreamAlone) : ownCream(timeCreamAlone) {
        static bool registered = false;
        if (!registered) {
            RegisterGameplayTypes();
            registered = true;
        }
        // Each level starts from a fresh game.
        ResetGameplayState();
        Engine::Random::InitState(11);
        Engine::PlayerPrefs::SetStore(std::make_shared<Engine::MemoryPrefsStore>());
        Engine::Resources::SetRoot(Assets());
        BalanceDataProvider::Create(Engine::ScriptableObject::CreateInstance<BalanceData>());
        Env::Create(GlobalConfig::LoadSelf());
        Env::Instance()->Inventory()->SetCurrentLevelIndex(1);
        Env::Instance()->Rooms()->SwitchToRoom<GameplayRoom>(false, std::make_shared<GameplayRoomContext>(), {});
        GameplayControllerBase::SetIsGameplayActive(true);
        auto rig = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Gameplay/GameplayRig"));
        conveyor = rig->GetComponentInChildren<Conveyor>();
        valve = rig->GetComponentInChildren<Valve>();
        creator = valve->GetCreamCreator();
        auto level = Engine::Instantiate(
            Env::Instance()->Content()->LoadContentAsset<LevelAsset>(ContentAsset::AssetType::Level, "CommonLevel"));
        Engine::Ref<ShapeGenerator> generator(std::dynamic_pointer_cast<ShapeGenerator>(level->Generator.Lock()));
        handOff = std::make_unique<CreamHandOff>(conveyor);
        conveyor->Init(generator, ownCream ? Engine::Ref<CreamCreator>() : creator, 20.0f, {}, {}, {});
        valve->Init(conveyor, "", handOff->Callback());
        conveyor->Go();
        // Six seconds of play fill the strand.
        for (int i = 0; i < 360; ++i) {
            Frame();
        }
    }

    bool Holding() const { return frame % 90 < 60; }

    // One frame as the controller plays it; with ownCream the cream's tick is timed and returned.
    double Frame() {
        ++frame;
        Engine::Time::BeginFrame(kFrame);
        conveyor->UpdateSelf(kSpeedScale);
        double seconds = 0.0;
        if (ownCream) {
            const auto started = std::chrono::steady_clock::now();
            creator->UpdateSelf({conveyor->Speed * kSpeedScale * kFrame, 0.0f, 0.0f}, kSpeedScale);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }
        valve->Supply(Holding(), true);
        Engine::SceneRuntime::RunFrame();
        return seconds;
    }
};

// One frame of the cream step (growth, contacts, 15 sub-steps, orientation, timings and the mesh
// rebuild) with a full strand at speed scale 1.5.
void BM_CreamStepFullStrand(benchmark::State& state) {
    Level level(true);
    size_t rings = 0;
    for (auto _ : state) {
        state.SetIterationTime(level.Frame());
        rings += level.creator->AllParts().size();
    }
    state.counters["rings"] = static_cast<double>(rings) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CreamStepFullStrand)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The star and cylinder meshes rebuilt from the full strand.
template <class Generator>
void BM_SkinMeshRebuild(benchmark::State& state) {
    Level level(false);
    auto holder = Engine::GameObject::Create("Skin");
    auto generator = holder->AddComponent<Generator>();
    Engine::Mesh mesh;
    const std::vector<CreamParticle*> parts = level.creator->AllParts();
    for (auto _ : state) {
        generator->CreateCreamMesh(mesh, parts);
        benchmark::DoNotOptimize(mesh.vertexCount());
    }
    state.counters["rings"] = static_cast<double>(parts.size());
    state.counters["vertices"] = static_cast<double>(mesh.vertexCount());
}
BENCHMARK(BM_SkinMeshRebuild<CreamSkinMeshGenerator_Stars>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkinMeshRebuild<CreamSkinMeshGenerator_Cylinder>)->Unit(benchmark::kMicrosecond);

// One whole frame of the simulation: the belt with its detectors, the generator, the cream with its mesh,
// the valve, and the engine's frame over them, holding a second and releasing half a second.
void BM_WholeSimulationFrame(benchmark::State& state) {
    Level level(false);
    for (auto _ : state) {
        level.Frame();
    }
    state.counters["rings"] = static_cast<double>(level.creator->AllParts().size());
    state.counters["shapes"] = static_cast<double>(level.conveyor->Shapes().size());
}
BENCHMARK(BM_WholeSimulationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
