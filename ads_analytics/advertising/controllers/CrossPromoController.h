#pragma once

#include <cstdint>
#include <string>

#include "ads_analytics/advertising/ModuleImplementors.h"
#include "ads_analytics/advertising/controllers/AdvertisingController.h"

namespace Modules::Advertising {

// Cross-promotion interstitials, with a per-day count kept in the preferences store across restarts.
class CrossPromoController : public AdvertisingController<CrossPromoModuleImplementor> {
public:
    static constexpr const char* CountInterstitialShownPerDayKey = "interstitialTimesShown";
    static constexpr const char* FirstInterstitialShownDataInSecondsKey = "interstitialFirstShown";
    static constexpr int32_t DaySeconds = 86400;

    // Restarts the day's count once more than a day passed since the window's first interstitial.
    void UpdateInterstitialDailyData();
    // Refreshes the day's count, then finds the first entry whose implementor is available.
    bool IsInterstitialAvailable(const std::string& placementName, ServiceInfo& availableService);
    // Answers NotAvailable at once when nothing can be shown, else when the ad closes or fails.
    void ShowInterstitial(const std::string& adShowingPlacement, Callback callback);

    // Cross-promotion interstitials shown in the current day window.
    [[nodiscard]] int32_t CountInterstitialShownPerDay() const;
    void SetCountInterstitialShownPerDay(int32_t value);
    // Unix time in seconds of the window's first cross-promotion interstitial; -1 before any.
    [[nodiscard]] int32_t FirstInterstitialShownDataInSeconds() const;
    void SetFirstInterstitialShownDataInSeconds(int32_t value);

protected:
    // The window's first display stamps its start.
    void AdvertisingService_OnAdShow(Service service, AdModule adModule,
                                     AdActionResultType responseResultType, int32_t delay,
                                     const std::string& errorDescription,
                                     const std::string& adIdentifier) override;
};

}  // namespace Modules::Advertising
