#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Rect.h"

namespace Engine {

enum class ScreenOrientation : int32_t {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// Values for Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
};

// The screen the game draws on, in pixels. Headless nothing is shown; the host sets the size the game
// lays itself out for (a 1080 x 1920 portrait phone by default). Main thread only.
class Screen {
public:
    static void Reset();

    [[nodiscard]] static int32_t width();
    [[nodiscard]] static int32_t height();
    // Sizes of 0 or less are refused with an error.
    static void SetResolution(int32_t width, int32_t height);

    [[nodiscard]] static float dpi();
    static void SetDpi(float dpi);

    [[nodiscard]] static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);

    // Seconds before the screen dims, or one of the SleepTimeout values (SystemSetting by default).
    [[nodiscard]] static int32_t sleepTimeout();
    static void SetSleepTimeout(int32_t value);

    // The part of the screen not covered by notches and rounded corners; the whole screen unless set.
    [[nodiscard]] static Rect safeArea();
    // An empty value makes the whole screen safe again.
    static void SetSafeArea(std::optional<Rect> area);
};

}  // namespace Engine
