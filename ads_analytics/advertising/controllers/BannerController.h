#pragma once

#include <string>

#include "ads_analytics/advertising/ModuleImplementors.h"
#include "ads_analytics/advertising/controllers/AdvertisingController.h"

namespace Modules::Advertising {

// Banners: one back-end's banner is on screen at a time, and the controller remembers whose it is.
class BannerController : public AdvertisingController<BannerModuleImplementor> {
public:
    // Asks the entries in order, reporting each answer; the first with a loaded banner, else none.
    bool IsBannerAvailable(const std::string& placementName, ServiceInfo& availableService) const;
    // Keeps a non-empty placement as the banner's, then shows as below.
    void ShowBanner(const std::string& adShowingPlacement, Callback callback);
    // Shows a loaded banner and answers with its display result; Success at once when a banner is on
    // screen already, NotAvailable when none is loaded.
    void ShowBanner(Callback callback);
    // Takes the banner off the screen and answers Success (also when none was shown).
    void HideBanner(Callback callback);

protected:
    // The banner's display answers the request that showed it.
    void AdvertisingService_OnAdShow(Service service, AdModule adModule,
                                     AdActionResultType responseResultType, int32_t delay,
                                     const std::string& errorDescription,
                                     const std::string& adIdentifier) override;

private:
    // The entry whose banner is on screen, or none.
    ServiceInfo activeBannerServiceInfo;
};

}  // namespace Modules::Advertising
