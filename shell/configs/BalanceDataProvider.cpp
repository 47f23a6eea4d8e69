/*
 * Serves balance values from a shared asset and works out the per-level ones from the level's own
 * balance data. Calls without an index first ask the installed source for the current level, then
 * go on to the overloads that take an index. The source must therefore be set before those calls,
 * while the overloads with an index do not touch it.
 */
#include "shell/configs/BalanceDataProvider.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "shell/content/LevelAsset.h"

#include <utility>

namespace {

// The level's balance, or none (logged) for a level authored without one.
const LevelBalanceData* BalanceOf(const LevelAsset& levelAsset) {
    const LevelBalanceData* balance = levelAsset.levelBalanceData.Get();
    if (balance == nullptr) {
        Engine::Log::Error("Level " + levelAsset.Name + " has no level balance data");
    }
    return balance;
}

// A function-local static is built on first use, so the source can be set or read during static
// initialisation in other source files.
std::function<std::optional<int32_t>()>& LevelIndexSource() {
    static std::function<std::optional<int32_t>()> source;
    return source;
}

int32_t CurrentLevelIndex() {
    // An unset source and a source that returns none both end in the exception below; index 0 is a
    // valid result.
    const std::optional<int32_t> index = LevelIndexSource() ? LevelIndexSource()() : std::nullopt;
    if (!index) {
        throw Engine::InvalidOperationException(
            "The level balance needs the Env's inventory for the level index");
    }
    return *index;
}

}  // namespace

void BalanceDataProvider::SetLevelIndexSource(std::function<std::optional<int32_t>()> source) {
    LevelIndexSource() = std::move(source);
}

std::shared_ptr<BalanceDataProvider> BalanceDataProvider::Create(std::shared_ptr<BalanceData> balanceData) {
    if (!balanceData) {
        throw Engine::ArgumentNullException("balanceData");
    }
    // Holders of the previous provider keep it alive through their own shared pointers.
    instance = std::make_shared<BalanceDataProvider>(Passkey{}, std::move(balanceData));
    return instance;
}

float BalanceDataProvider::GetTimeToFinish(const LevelAsset& levelAsset) const {
    // The index is fetched first, so a missing index throws even for a level without balance data.
    return GetTimeToFinish(levelAsset, CurrentLevelIndex());
}

int32_t BalanceDataProvider::GetNonFatalHitsNumber(const LevelAsset& levelAsset) const {
    return GetNonFatalHitsNumber(levelAsset, CurrentLevelIndex());
}

float BalanceDataProvider::GetTimeToFinish(const LevelAsset& levelAsset, int32_t levelIndex) const {
    const LevelBalanceData* balance = BalanceOf(levelAsset);
    if (balance == nullptr) {
        return 0.0f;
    }
    // With a start of 150, a delta of 1 and index 10, this gives 150 + 1 × 10 = 160 seconds.
    return balance->GetLengthStart(levelIndex) +
           balance->GetLengthDelta(levelIndex) * static_cast<float>(levelIndex);
}

int32_t BalanceDataProvider::GetNonFatalHitsNumber(const LevelAsset& levelAsset, int32_t levelIndex) const {
    const LevelBalanceData* balance = BalanceOf(levelAsset);
    return balance != nullptr ? balance->GetNonFatalHitsNumber(levelIndex) : 0;
}
