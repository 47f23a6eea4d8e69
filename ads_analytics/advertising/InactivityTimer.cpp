#include "ads_analytics/advertising/InactivityTimer.h"

#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"

namespace Modules::Advertising {

void InactivityTimer::Update() {
    // The primary pointer is the left mouse button, which also stands for the first finger.
    if (Engine::Input::GetMouseButton(0)) {
        inactivityTime = 0.0f;
    } else if (!UpdateTimerCondition || UpdateTimerCondition()) {
        inactivityTime += Engine::Time::deltaTime();
        OnUpdateInactivityTimer.Invoke();
    }

    if (interstitialBackgroundTimerAvailable) {
        interstitialBackgroundTimer += Engine::Time::deltaTime();
        if (interstitialBackgroundTimer >= InterstitialBackgroundWindow) {
            interstitialBackgroundTimer = 0.0f;
            interstitialBackgroundTimerAvailable = false;
        }
    }
}

}  // namespace Modules::Advertising
