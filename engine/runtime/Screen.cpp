/*
 * Keeps the screen's reported properties in one shared state that setters write and getters read.
 * Only the resolution is validated, and the safe area is derived from it unless one has been set.
 */
#include "engine/runtime/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {

struct ScreenState {
    int32_t width = 1080;
    int32_t height = 1920;
    float dpi = 440.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int32_t sleepTimeout = SleepTimeout::SystemSetting;
    // Empty means the safe area follows the current resolution.
    std::optional<Rect> safeArea;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

void Screen::Reset() {
    State() = ScreenState{};
}

int32_t Screen::width() {
    return State().width;
}
int32_t Screen::height() {
    return State().height;
}

void Screen::SetResolution(int32_t width, int32_t height) {
    // Either bad dimension refuses the whole call, so width and height always change together.
    if (width <= 0 || height <= 0) {
        Log::Error("Screen.SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                   " is not a screen size.");
        return;
    }
    State().width = width;
    State().height = height;
}

float Screen::dpi() {
    return State().dpi;
}
void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}

ScreenOrientation Screen::orientation() {
    return State().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    State().orientation = orientation;
}

int32_t Screen::sleepTimeout() {
    return State().sleepTimeout;
}
void Screen::SetSleepTimeout(int32_t value) {
    State().sleepTimeout = value;
}

Rect Screen::safeArea() {
    const ScreenState& state = State();
    // Computed on each call, so a resolution change shows at once: by default it is 0, 0, 1080,
    // 1920. An explicitly set area is returned as it is and does not adapt to a new resolution.
    return state.safeArea.value_or(
        Rect(0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)));
}

void Screen::SetSafeArea(std::optional<Rect> area) {
    State().safeArea = area;
}

}  // namespace Engine
