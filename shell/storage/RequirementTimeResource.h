#pragma once

#include <string>

#include "shell/storage/DataPrefs.h"

namespace Vorn {

// A stored time gate: the time (seconds since the epoch, as a 32-bit float, so only to within about two
// minutes) kept under a preferences key.
class RequirementTimeResource {
public:
    RequirementTimeResource(std::string key, float delay);

    [[nodiscard]] float Delay() const { return delay; }
    void SetDelay(float value) { delay = value; }
    // Now + delay is past the stored time (0 when nothing is stored).
    [[nodiscard]] bool Check() const;
    // Stores now + delta.
    void Increment(double delta) const;
    // Stores now.
    void Update() const { Increment(0.0); }

    DataFloatPrefs timerData;
    float delay = 0.0f;
};

}  // namespace Vorn
