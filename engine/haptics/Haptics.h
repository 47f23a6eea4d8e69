#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// The pulse kinds of the device's haptic engine; None plays nothing.
enum class HapticType : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

// One pulse played: its kind, the frame (Time::frameCount) and the unscaled time.
struct HapticPulse {
    HapticType type = HapticType::None;
    int32_t frame = 0;
    double time = 0.0;
};

// Haptic feedback. Headless nothing vibrates; every pulse played is kept in a journal. Main thread only.
class Haptics {
public:
    // Plays a pulse, unless haptics are disabled or the type is None.
    static void Play(HapticType type);

    static bool enabled();
    static void SetEnabled(bool value);

    static const std::vector<HapticPulse>& Journal();
    static void ClearJournal();
    // Enabled, with an empty journal: the state at start-up.
    static void Reset();
};

}  // namespace Engine
