/*
 * Turns the mediation enums into text by their enumerator names and clears an ad format's
 * callbacks in one call. The ToString overloads return views of string literals, so a result stays
 * valid for the whole run and the caller owns nothing.
 */
#include "sdk/mediation/MediationTypes.h"

namespace Sdk::Mediation {

std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::Banner:
            return "Banner";
    }
    // Reached only by a value that matches no case, such as one cast from an integer. The switch
    // has no default, so a compiler that warns about unhandled enumerators can point here when a
    // format is added.
    return "Unknown";
}

std::string_view ToString(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return "TopLeft";
        case BannerPosition::TopCenter:
            return "TopCenter";
        case BannerPosition::TopRight:
            return "TopRight";
        case BannerPosition::Centered:
            return "Centered";
        case BannerPosition::CenterLeft:
            return "CenterLeft";
        case BannerPosition::CenterRight:
            return "CenterRight";
        case BannerPosition::BottomLeft:
            return "BottomLeft";
        case BannerPosition::BottomCenter:
            return "BottomCenter";
        case BannerPosition::BottomRight:
            return "BottomRight";
    }
    return "Unknown";
}

std::string_view ToString(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded:
            return "Loaded";
        case AdEvent::LoadFailed:
            return "LoadFailed";
        case AdEvent::Displayed:
            return "Displayed";
        case AdEvent::DisplayFailed:
            return "DisplayFailed";
        case AdEvent::Clicked:
            return "Clicked";
        case AdEvent::RewardReceived:
            return "RewardReceived";
        case AdEvent::Hidden:
            return "Hidden";
        case AdEvent::RevenuePaid:
            return "RevenuePaid";
    }
    return "Unknown";
}

// The events are cleared one by one by hand, so an event added to AdCallbacks needs a line here
// too, or Clear would pass over it.
void AdCallbacks::Clear() {
    OnLoaded.Clear();
    OnLoadFailed.Clear();
    OnDisplayed.Clear();
    OnDisplayFailed.Clear();
    OnClicked.Clear();
    OnRewardReceived.Clear();
    OnHidden.Clear();
    OnRevenuePaid.Clear();
}

}  // namespace Sdk::Mediation
