/*
 * Turns input gestures into a shared flag for the debug panel and raises the drawing event while
 * the flag is set. Update records a fresh press first, then tests the gestures and flips the flag
 * when one starts, and LateUpdate acts on the result. The flags are static and outlive an
 * instance, while the click times belong to it.
 */
#include "framework/build/CustomGUI.h"

#include <algorithm>

#include "engine/runtime/Application.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"

namespace Modules::General {

void CustomGUI::OnCreated() {
    SingletonBehaviour<CustomGUI>::OnCreated();
    SetEnabled(false);
    Engine::Destroy(this);
}

bool CustomGUI::IsDevicePlatform() {
    // An empty optional means not asked yet, so a false answer is cached just like a true one.
    if (!isDevicePlatform) {
        isDevicePlatform = Engine::Application::isMobilePlatform();
    }
    return *isDevicePlatform;
}

bool CustomGUI::IsSimultaneousTouchesSwitchAvailable() const {
    return IsDevicePlatform() && Engine::Input::touchCount() == 4;
}

bool CustomGUI::IsRightMouseButtonSwitchAvailable() const {
    return !IsDevicePlatform() && Engine::Input::GetMouseButtonDown(1);
}

// A slot still at kNoClick fails the test, so each slot needs a recent click. With clicks at 10.0,
// 10.3, 10.6, 10.9 and 11.2 and a window of 2 seconds, the check at 11.2 starts at 9.2 and passes.
bool CustomGUI::IsMultipleClicksSwitchAvailable() const {
    const float windowStart = Engine::Time::realtimeSinceStartup() - secondsForClicks;
    return std::all_of(clickTimes.begin(), clickTimes.end(),
                       [windowStart](float time) { return time >= windowStart; });
}

void CustomGUI::CheckClicksCount() {
    std::optional<Engine::Vector2> position;
    if (IsDevicePlatform()) {
        if (Engine::Input::touchCount() > 0) {
            const Engine::Touch touch = Engine::Input::GetTouch(0);
            if (touch.phase == Engine::TouchPhase::Began) {
                position = touch.position;
            }
        }
    } else if (Engine::Input::GetMouseButtonDown(0)) {
        const Engine::Vector3 mouse = Engine::Input::mousePosition();
        position = Engine::Vector2(mouse.x, mouse.y);
    }
    if (!position) {
        return;
    }
    const auto width = static_cast<float>(Engine::Screen::width());
    const auto height = static_cast<float>(Engine::Screen::height());
    // Fractions become pixels: on a 1000 by 2000 screen the defaults accept x from 0 to 100 and y
    // from 1800 to 2000, edges included.
    const bool inside = position->x >= clicksRectMinRelativePosition.x * width &&
                        position->x <= clicksRectMaxRelativePosition.x * width &&
                        position->y >= clicksRectMinRelativePosition.y * height &&
                        position->y <= clicksRectMaxRelativePosition.y * height;
    if (!inside) {
        return;
    }
    // The slots are editor data; an index past them records nothing rather than writing out of bounds.
    if (clickTimesIndex >= 0 && static_cast<size_t>(clickTimesIndex) < clickTimes.size()) {
        clickTimes[static_cast<size_t>(clickTimesIndex)] = Engine::Time::realtimeSinceStartup();
    }
    // Zero and -1 are kept away from the remainder below, where a zero divisor, or the lowest
    // int32_t value with -1, is undefined. With 5, index 4 wraps to 0.
    if (clicksCount == 0) {
        ++clickTimesIndex;
    } else if (clicksCount == -1) {
        clickTimesIndex = 0;
    } else {
        clickTimesIndex = (clickTimesIndex + 1) % clicksCount;
    }
}

void CustomGUI::ResetClicks() {
    std::fill(clickTimes.begin(), clickTimes.end(), kNoClick);
}

void CustomGUI::Update() {
    CheckClicksCount();
    if (IsSimultaneousTouchesSwitchAvailable() || IsRightMouseButtonSwitchAvailable() ||
        IsMultipleClicksSwitchAvailable()) {
        // A held gesture flips the panel once.
        if (!needShowDebugSwitch) {
            needShowDebugSwitch = true;
            needShowDebugGui = !needShowDebugGui;
            // Otherwise the same clicks would hold the gesture true, and the latch set, until they
            // aged out of the window.
            ResetClicks();
        }
    } else {
        needShowDebugSwitch = false;
    }
}

void CustomGUI::LateUpdate() {
    if (needShowDebugGui) {
        OnDebugGUI.Invoke();
    }
}

}  // namespace Modules::General
