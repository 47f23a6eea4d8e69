#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/resources/ScriptableObject.h"
#include "shell/configs/BalanceDefaults.h"

// The length and obstacle balance of a level, with overrides for single level indexes.
class LevelBalanceData : public Engine::ScriptableObject {
public:
    struct LevelBalance {
        bool isNeedObstacles = BalanceDefaults::isNeedObstacles;
        int32_t nonFatalHitsNumber = BalanceDefaults::nonFatalHitsNumber;
        float lengthStart = BalanceDefaults::levelLengthStart;       // seconds
        float levelLengthDelta = BalanceDefaults::levelLengthDelta;  // seconds per level index
    };

    struct LevelBalanceOverride {
        int32_t levelIndex = 0;
        // An override without a balance is skipped.
        std::optional<LevelBalance> levelBalance;
    };

    // Each reads the first override of exactly that level index that has a balance, else the main one.
    bool IsNeedObstacles(int32_t levelIndex) const;
    int32_t GetNonFatalHitsNumber(int32_t levelIndex) const;
    float GetLengthStart(int32_t levelIndex) const;
    float GetLengthDelta(int32_t levelIndex) const;

    LevelBalance mainLevelsBalance;
    std::vector<LevelBalanceOverride> overrides;

private:
    const LevelBalance& BalanceFor(int32_t levelIndex) const;
};
