/*
 * Holds the quality level names and the chosen index in one shared state. Both setters check their
 * input before writing, so the index always refers to an existing name.
 */
#include "engine/runtime/QualitySettings.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

namespace {

struct QualityState {
    std::vector<std::string> names{"Low", "Medium", "High"};
    // Index into names, so 2 is High.
    int32_t level = 2;
};

QualityState& State() {
    static QualityState state;
    return state;
}

}  // namespace

void QualitySettings::Reset() {
    State() = QualityState{};
}

int32_t QualitySettings::GetQualityLevel() {
    return State().level;
}

void QualitySettings::SetQualityLevel(int32_t index, bool /*applyExpensiveChanges*/) {
    QualityState& state = State();
    if (index < 0 || index >= static_cast<int32_t>(state.names.size())) {
        Log::Error("QualitySettings.SetQualityLevel: no quality level " + std::to_string(index) +
                   " (there are " + std::to_string(state.names.size()) + ").");
        return;
    }
    state.level = index;
}

std::vector<std::string> QualitySettings::names() {
    return State().names;
}

void QualitySettings::SetNames(std::vector<std::string> names) {
    // An empty list would leave no valid index, and the clamp below would produce -1.
    if (names.empty()) {
        Log::Error("QualitySettings.SetNames: at least one quality level is needed.");
        return;
    }
    QualityState& state = State();
    state.names = std::move(names);
    // Shrinking to two names turns level 2 into min(2, 1) = 1; a longer list leaves the level
    // unchanged.
    state.level = std::min(state.level, static_cast<int32_t>(state.names.size()) - 1);
}

}  // namespace Engine
