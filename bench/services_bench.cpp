#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/FrameworkRegistration.h"
#include "framework/services/Services.h"

using Modules::General::Services;

namespace Kitchen {

class IStove : public virtual Engine::Object {};
class Stove : public virtual IStove {};

class IRecipe : public virtual Engine::Object {};
class Pantry : public virtual Engine::Object {};

// A transient service built by its constructor from a singleton and another transient.
class Recipe : public virtual IRecipe {
public:
    Recipe(std::shared_ptr<IStove> stove, std::shared_ptr<Pantry> pantry)
        : stove(std::move(stove)), pantry(std::move(pantry)) {}
    std::shared_ptr<IStove> stove;
    std::shared_ptr<Pantry> pantry;
};

void Prepare() {
    static const bool prepared = [] {
        using Engine::TypeRegistry;
        RegisterFrameworkTypes();
        TypeRegistry::Register<IStove>("Kitchen", "IStove").AsInterface();
        TypeRegistry::Register<Stove>("Kitchen", "Stove").Interface<IStove>().Constructor<>();
        TypeRegistry::Register<IRecipe>("Kitchen", "IRecipe").AsInterface();
        TypeRegistry::Register<Pantry>("Kitchen", "Pantry").Constructor<>();
        TypeRegistry::Register<Recipe>("Kitchen", "Recipe")
            .Interface<IRecipe>()
            .Constructor<IStove, Pantry>();
        Services::CreateServiceSingleton<IStove, Stove>();
        Services::CreateService<Pantry, Pantry>().AsTransient();
        Services::CreateService<IRecipe, Recipe>().AsTransient();
        return true;
    }();
    (void)prepared;
}

}  // namespace Kitchen

static void BM_ServicesSingletonLookup(benchmark::State& state) {
    Kitchen::Prepare();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Services::GetService<Kitchen::IStove>());
    }
}
BENCHMARK(BM_ServicesSingletonLookup)->ThreadRange(1, 4);

static void BM_ServicesTransientConstructorInjection(benchmark::State& state) {
    Kitchen::Prepare();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Services::GetService<Kitchen::IRecipe>());
    }
}
BENCHMARK(BM_ServicesTransientConstructorInjection);

BENCHMARK_MAIN();
