#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ads_analytics/advertising/IAdvertisingService.h"
#include "framework/contracts/AdActionResultType.h"
#include "framework/contracts/AdModule.h"

namespace Modules::Advertising {

// Turns the lifecycle of every ad into the common analytics hooks, naming the back-end and the module in
// words ("banner", "interstitial", "video"). A banner's load answers, expiries and availability checks are
// dropped; its displays, clicks and revenue go through. Main thread only.
class AdAnalyticsTracker {
public:
    using AdModule = General::Abstraction::AdModule;
    using AdActionResultType = General::Abstraction::AdActionResultType;
    using IAdvertisingService = General::Abstraction::IAdvertisingService;

    AdAnalyticsTracker();

    void SendAdRequested(const IAdvertisingService& service, AdModule adModule,
                         const std::string& adIdentifier) const;
    void SendAdRespond(const IAdvertisingService& service, AdModule adModule, int32_t delay,
                       AdActionResultType responseResultType, const std::string& errorDescription,
                       const std::string& adIdentifier) const;
    void SendImpressionDataReceive(const IAdvertisingService& service, AdModule adModule,
                                   const std::string& impressionJsonData, const std::string& adIdentifier,
                                   float revenue) const;
    void SendAdShow(const IAdvertisingService& service, AdModule adModule,
                    AdActionResultType responseResultType, int32_t delay, const std::string& errorDescription,
                    const std::string& adIdentifier, const std::string& placement) const;
    void SendAdClick(const IAdvertisingService& service, AdModule adModule, const std::string& adIdentifier,
                     const std::string& placement) const;
    void SendAdExpire(const IAdvertisingService& service, AdModule adModule, int32_t delay,
                      const std::string& adIdentifier) const;
    void SendAdAvailabilityCheck(const IAdvertisingService& service, AdModule adModule,
                                 bool adAvailabilityStatus, const std::string& placementName,
                                 const std::string& errorDescription) const;

private:
    // The module's word; empty for a module the table does not hold.
    [[nodiscard]] std::string WordOf(AdModule adModule) const;

    // In the order it is filled.
    std::vector<std::pair<AdModule, std::string>> moduleToType;
};

}  // namespace Modules::Advertising
