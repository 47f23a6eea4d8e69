#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "framework/singletons/SingletonBehaviour.h"

namespace Modules::General {

// The hidden switch of the debug panel: four fingers on a device, the right mouse button elsewhere, or
// quick clicks into a corner rectangle flip the panel, and while it shows, the panel's drawing callbacks
// run once per frame after the updates (the engine has no separate immediate-mode GUI pass). This build
// ships without the panel: the singleton disables and destroys itself as soon as it is created.
class CustomGUI : public SingletonBehaviour<CustomGUI> {
public:
    // The callbacks that draw the debug controls, raised once per frame while the panel shows.
    static inline Engine::Event<> OnDebugGUI;
    static inline bool needShowDebugGui = false;
    static inline bool needShowDebugSwitch = false;

    static constexpr float kNoClick = std::numeric_limits<float>::lowest();

    bool shouldStopTouches = false;
    int32_t clicksCount = 5;
    float secondsForClicks = 2.0f;
    // The click rectangle in fractions of the screen's width and height (the top-left corner).
    Engine::Vector2 clicksRectMinRelativePosition{0.0f, 0.9f};
    Engine::Vector2 clicksRectMaxRelativePosition{0.1f, 1.0f};
    // Real times of the recent clicks, one slot per click needed.
    std::vector<float> clickTimes = std::vector<float>(5, kNoClick);
    int32_t clickTimesIndex = 0;

    // Android or iPhone; decided once.
    static bool IsDevicePlatform();
    // No drawing callbacks, nothing to show, the platform not decided yet. Part of ResetFrameworkState.
    static void ResetStatics() {
        OnDebugGUI.Clear();
        needShowDebugGui = false;
        needShowDebugSwitch = false;
        isDevicePlatform.reset();
    }

    bool IsSimultaneousTouchesSwitchAvailable() const;
    bool IsRightMouseButtonSwitchAvailable() const;
    bool IsMultipleClicksSwitchAvailable() const;
    // Records the time of a press that began this frame inside the click rectangle.
    void CheckClicksCount();
    // Pushes every recorded click out of the time window.
    void ResetClicks();

protected:
    void OnCreated() override;
    void Update() override;
    void LateUpdate() override;

private:
    static inline std::optional<bool> isDevicePlatform;
};

}  // namespace Modules::General
