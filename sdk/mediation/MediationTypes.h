#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace Sdk::Mediation {

enum class AdFormat { Interstitial, Rewarded, Banner };

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// The callbacks of one ad format, in the order a full show usually brings them.
enum class AdEvent {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    RewardReceived,
    Hidden,
    RevenuePaid
};

[[nodiscard]] std::string_view ToString(AdFormat format);
[[nodiscard]] std::string_view ToString(BannerPosition position);
[[nodiscard]] std::string_view ToString(AdEvent event);

// What the SDK tells about one ad. A loaded ad has no placement yet; a shown one carries the placement
// it was shown at.
struct AdInfo {
    std::string adUnitId;
    std::string placement;
    std::string creativeIdentifier;
    std::string networkName;
    double revenue = 0.0;          // in US dollars, for this one impression
    std::string revenuePrecision;  // "exact", "estimated", ...

    bool operator==(const AdInfo&) const = default;
};

struct ErrorInfo {
    int32_t code = 0;
    std::string message;
    std::string adLoadFailureInfo;  // the mediated networks' own account of the failure

    bool operator==(const ErrorInfo&) const = default;
};

struct Reward {
    std::string label;
    int32_t amount = 0;

    bool operator==(const Reward&) const = default;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;  // two letters, upper case; empty until the SDK is up

    bool operator==(const SdkConfiguration&) const = default;
};

// The callbacks of one ad format, raised on the main thread. The banner has no displayed, hidden or
// reward callbacks, and only the rewarded format has a reward.
struct AdCallbacks {
    Engine::Event<const AdInfo&> OnLoaded;
    Engine::Event<const std::string&, const ErrorInfo&> OnLoadFailed;  // the ad unit id and the error
    Engine::Event<const AdInfo&> OnDisplayed;
    Engine::Event<const AdInfo&, const ErrorInfo&> OnDisplayFailed;
    Engine::Event<const AdInfo&> OnClicked;
    Engine::Event<const AdInfo&, const Reward&> OnRewardReceived;
    Engine::Event<const AdInfo&> OnHidden;
    Engine::Event<const AdInfo&> OnRevenuePaid;

    void Clear();
};

}  // namespace Sdk::Mediation
