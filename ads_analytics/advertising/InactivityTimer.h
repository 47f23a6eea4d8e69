#pragma once

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "framework/singletons/SingletonBehaviour.h"

namespace Modules::Advertising {

// Measures how long the player has not touched the screen, for the inactivity interstitial, and ages
// the back-from-background window of the game's ad glue. Made on first use and kept across scene loads.
class InactivityTimer : public General::SingletonBehaviour<InactivityTimer> {
public:
    // Scaled seconds after which the back-from-background window closes.
    static constexpr float InterstitialBackgroundWindow = 10.0f;

    // Raised on every frame on which the inactivity time counts.
    Engine::Event<> OnUpdateInactivityTimer;
    // The time counts only while this is none or answers true.
    Engine::Func<bool> UpdateTimerCondition;

    // Scaled seconds without a touch while the condition held.
    [[nodiscard]] float InactivityTime() const { return inactivityTime; }
    void ResetInactivityTimer() { inactivityTime = 0.0f; }

    [[nodiscard]] float InterstitialBackgroundTimer() const { return interstitialBackgroundTimer; }
    void SetInterstitialBackgroundTimer(float value) { interstitialBackgroundTimer = value; }
    // The back-from-background window is open; set by the game, cleared once the window has aged.
    [[nodiscard]] bool InterstitialBackgroundTimerAvailable() const {
        return interstitialBackgroundTimerAvailable;
    }
    void SetInterstitialBackgroundTimerAvailable(bool value) { interstitialBackgroundTimerAvailable = value; }

protected:
    void Update() override;

private:
    float inactivityTime = 0.0f;
    float interstitialBackgroundTimer = 0.0f;
    bool interstitialBackgroundTimerAvailable = false;
};

}  // namespace Modules::Advertising
