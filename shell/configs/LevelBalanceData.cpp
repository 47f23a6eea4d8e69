/*
 * Answers each balance question for a level index with one linear search over the overrides,
 * falling back to the main balance. The getters keep nothing between calls, so edits to the public
 * fields show at the next call.
 */
#include "shell/configs/LevelBalanceData.h"

const LevelBalanceData::LevelBalance& LevelBalanceData::BalanceFor(int32_t levelIndex) const {
    for (const LevelBalanceOverride& entry : overrides) {
        // An override replaces the whole balance: a field left unset in it keeps its
        // BalanceDefaults value, not the main balance's.
        if (entry.levelIndex == levelIndex && entry.levelBalance) {
            return *entry.levelBalance;
        }
    }
    return mainLevelsBalance;
}

bool LevelBalanceData::IsNeedObstacles(int32_t levelIndex) const {
    return BalanceFor(levelIndex).isNeedObstacles;
}

int32_t LevelBalanceData::GetNonFatalHitsNumber(int32_t levelIndex) const {
    return BalanceFor(levelIndex).nonFatalHitsNumber;
}

float LevelBalanceData::GetLengthStart(int32_t levelIndex) const {
    return BalanceFor(levelIndex).lengthStart;
}

float LevelBalanceData::GetLengthDelta(int32_t levelIndex) const {
    return BalanceFor(levelIndex).levelLengthDelta;
}
