#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// The quality levels the game may choose from, by index into names(). Main thread only.
class QualitySettings {
public:
    // Back to the levels Low, Medium and High, with High chosen.
    static void Reset();

    [[nodiscard]] static int32_t GetQualityLevel();
    // An index outside names() is refused with an error.
    static void SetQualityLevel(int32_t index, bool applyExpensiveChanges = true);

    [[nodiscard]] static std::vector<std::string> names();
    // Replaces the levels (at least one); the chosen level moves to the last one when it no longer exists.
    static void SetNames(std::vector<std::string> names);
};

}  // namespace Engine
