#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/advertising/IEventAds.h"
#include "framework/initialization/IInitializable.h"

namespace Modules::General::Abstraction {

// An ad back-end (an ad network adapter): started by the ad manager's initializer, it offers one module
// implementor per ad format it serves. The ad manager keeps a back-end only when it supports the
// platform it runs on.
class IAdvertisingService : public virtual ServicesInitialization::IInitializable {
public:
    [[nodiscard]] virtual bool IsSupportedByCurrentPlatform() const = 0;
    // "max" for the mediation adapter, "editor" for the simulated network; "crosspromo" marks a
    // cross-promotion back-end, whose loads, displays and clicks are not tracked.
    [[nodiscard]] virtual std::string ServiceName() const = 0;
    // The back-end's module implementors, in the order it made them.
    [[nodiscard]] virtual std::vector<std::shared_ptr<Advertising::IEventAds>> SupportedAdsModules()
        const = 0;
};

}  // namespace Modules::General::Abstraction
