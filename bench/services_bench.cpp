/*
 * Times the service container's GetService for a singleton and for a transient with injected
 * dependencies, and sets a bare hash-map lookup beside the first as a yardstick. Both container
 * benchmarks call Kitchen::Prepare before their timed loop, which registers the sample types and
 * services once per process. The two lookup benchmarks run with 1, 2 and 4 threads, so their
 * shared set-up sits in function-local statics.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <typeindex>
#include <unordered_map>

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

// The initialiser of the static runs once even when several benchmark threads arrive together; the
// late ones wait until it has finished, so none resolves a service that is only half registered.
void Prepare() {
    static const bool prepared = [] {
        using Engine::TypeRegistry;
        RegisterFrameworkTypes();
        TypeRegistry::Register<IStove>("Kitchen", "IStove").AsInterface();
        TypeRegistry::Register<Stove>("Kitchen", "Stove").Interface<IStove>().Constructor<>();
        TypeRegistry::Register<IRecipe>("Kitchen", "IRecipe").AsInterface();
        TypeRegistry::Register<Pantry>("Kitchen", "Pantry").Constructor<>();
        // The constructor's dependencies are listed in the order in which Recipe takes them.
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

// The reference for the singleton lookup: a find in a hash map by type with a typed copy of the pointer,
// the least a type-keyed registry handing out shared pointers can do.
static void BM_ReferenceMapLookup(benchmark::State& state) {
    // Built once and not changed afterwards, so the threads can search it without a lock. It is
    // not deleted, which keeps it valid until the process ends.
    static const auto* const map = [] {
        auto* table = new std::unordered_map<std::type_index, std::shared_ptr<void>>();
        for (const std::type_index other : {std::type_index(typeid(int)), std::type_index(typeid(double)),
                                            std::type_index(typeid(Kitchen::IRecipe)),
                                            std::type_index(typeid(Kitchen::Pantry))}) {
            table->emplace(other, std::make_shared<int>(0));
        }
        // Converted to an IStove pointer before its type is erased: with virtual bases the IStove
        // part may lie at another address than the Stove, and the cast back from void in the loop
        // is valid only for the pointer type that went in.
        table->emplace(typeid(Kitchen::IStove),
                       std::shared_ptr<Kitchen::IStove>(std::make_shared<Kitchen::Stove>()));
        return table;
    }();
    for (auto _ : state) {
        const auto found = map->find(typeid(Kitchen::IStove));
        benchmark::DoNotOptimize(std::static_pointer_cast<Kitchen::IStove>(found->second));
    }
}
BENCHMARK(BM_ReferenceMapLookup)->ThreadRange(1, 4);

static void BM_ServicesTransientConstructorInjection(benchmark::State& state) {
    Kitchen::Prepare();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Services::GetService<Kitchen::IRecipe>());
    }
}
BENCHMARK(BM_ServicesTransientConstructorInjection);

BENCHMARK_MAIN();
