/*
 * Keeps the on/off flag and the journal of haptic pulses in one function-local static, built at
 * the first call of whichever method comes first.
 */
#include "engine/haptics/Haptics.h"

#include "engine/runtime/Time.h"

namespace Engine {

namespace {

struct HapticsState {
    bool enabled = true;
    std::vector<HapticPulse> journal;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

}  // namespace

void Haptics::Play(HapticType type) {
    HapticsState& state = State();
    if (state.enabled && type != HapticType::None) {
        state.journal.push_back({type, Time::frameCount(), Time::unscaledTimeAsDouble()});
    }
}

bool Haptics::enabled() {
    return State().enabled;
}

void Haptics::SetEnabled(bool value) {
    State().enabled = value;
}

const std::vector<HapticPulse>& Haptics::Journal() {
    return State().journal;
}

void Haptics::ClearJournal() {
    State().journal.clear();
}

void Haptics::Reset() {
    // The journal vector is assigned, not replaced, so a reference from Journal() stays valid and
    // reads empty.
    State() = HapticsState{};
}

}  // namespace Engine
