#pragma once

#include <cstdint>
#include <string>

#include "ads_analytics/simulated/CustomBannerSettings.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

namespace Modules::Advertising {

// The simulated banner on the overlay canvas: a labelled rectangle placed and sized from the banner
// settings.
class BannerView : public Engine::Behaviour {
public:
    // Where the banner goes: its size, the point of the parent it hangs from (a fraction of the parent's
    // rectangle) and its centre's offset from that point, in the size's units.
    struct BannerViewSettings {
        Engine::Vector2 size;
        Engine::Vector2 anchor;
        Engine::Vector2 positionShift;
    };

    Engine::Ref<Engine::RectTransform> viewRect;
    Engine::Ref<Engine::Text> viewText;

    // Places, sizes and labels the banner ("BANNER: <placement>") and makes it visible.
    void Show(const CustomBannerSettings& bannerSettings, const std::string& placementName);
    void Hide();

    // The base size scaled by the density, anchored and shifted by the position, the home-button area and,
    // by the screen's orientation, the notch.
    static BannerViewSettings GetBannerSettings(const CustomBannerSettings& bannerSettings);
    // The density over 160, rounded to the nearest integer (halves to even).
    static int32_t GetBannerSizeMultiplier(int32_t currentDeviceDPI);
    static Engine::Vector2 GetNotchAreaSizeShift(const CustomBannerSettings& bannerSettings);
};

}  // namespace Modules::Advertising
