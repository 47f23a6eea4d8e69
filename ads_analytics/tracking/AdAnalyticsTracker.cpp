/*
 * Forwards ad lifecycle calls to the static CommonEvents hooks, adding the service's name and, for
 * most events, a word for the module. The methods share only the word table, which is filled in
 * the constructor and not changed afterwards, so they are const and need no order of calls. Events
 * with a Banner guard send nothing at all for banners.
 */
#include "ads_analytics/tracking/AdAnalyticsTracker.h"

#include <algorithm>

#include "ads_analytics/analytics/CommonEvents.h"

namespace Modules::Advertising {

using Analytics::CommonEvents;

// These words go out with the events, so changing one changes the reported data. RewardedVideo is
// sent as "video", not under its enum name.
AdAnalyticsTracker::AdAnalyticsTracker()
    : moduleToType{{AdModule::None, "None"},
                   {AdModule::Banner, "banner"},
                   {AdModule::Interstitial, "interstitial"},
                   {AdModule::RewardedVideo, "video"}} {}

std::string AdAnalyticsTracker::WordOf(AdModule adModule) const {
    // A linear search is enough for four entries. A module added to the enum but not to the table
    // yields an empty word, and its event is still sent.
    const auto found = std::find_if(moduleToType.begin(), moduleToType.end(),
                                    [adModule](const auto& entry) { return entry.first == adModule; });
    return found != moduleToType.end() ? found->second : std::string();
}

void AdAnalyticsTracker::SendAdRequested(const IAdvertisingService& service, AdModule adModule,
                                         const std::string& adIdentifier) const {
    // Only Banner is held back. AdModule::None passes the guard and goes out with the word "None".
    if (adModule != AdModule::Banner) {
        CommonEvents::SendAdRequest(service.ServiceName(), WordOf(adModule), adIdentifier);
    }
}

void AdAnalyticsTracker::SendAdRespond(const IAdvertisingService& service, AdModule adModule, int32_t delay,
                                       AdActionResultType responseResultType,
                                       const std::string& errorDescription,
                                       const std::string& adIdentifier) const {
    if (adModule != AdModule::Banner) {
        // The delay becomes a float, which holds whole numbers exactly up to 16777216; 16777217
        // would arrive as 16777216.
        CommonEvents::SendAdRespond(service.ServiceName(), WordOf(adModule), static_cast<float>(delay),
                                    General::Abstraction::ToString(responseResultType), errorDescription,
                                    adIdentifier);
    }
}

void AdAnalyticsTracker::SendImpressionDataReceive(const IAdvertisingService& service, AdModule,
                                                   const std::string& impressionJsonData,
                                                   const std::string& adIdentifier, float revenue) const {
    // The module argument is ignored, so banner revenue is sent like any other and the event
    // carries no module word.
    CommonEvents::SendImpressionData(service.ServiceName(), impressionJsonData, adIdentifier, revenue);
}

void AdAnalyticsTracker::SendAdShow(const IAdvertisingService& service, AdModule adModule,
                                    AdActionResultType responseResultType, int32_t delay,
                                    const std::string& errorDescription, const std::string& adIdentifier,
                                    const std::string& placement) const {
    // No banner guard here, so a banner shown without a reported request or response is normal in
    // the data.
    CommonEvents::SendAdShow(service.ServiceName(), WordOf(adModule),
                             General::Abstraction::ToString(responseResultType), static_cast<float>(delay),
                             errorDescription, adIdentifier, placement);
}

void AdAnalyticsTracker::SendAdClick(const IAdvertisingService& service, AdModule adModule,
                                     const std::string& adIdentifier, const std::string& placement) const {
    // Clicks pass for banners too, matching the displays above.
    CommonEvents::SendAdClick(service.ServiceName(), WordOf(adModule), adIdentifier, placement);
}

void AdAnalyticsTracker::SendAdExpire(const IAdvertisingService& service, AdModule adModule, int32_t delay,
                                      const std::string& adIdentifier) const {
    // Expiry follows the same rule as requests and responses, so a banner leaves no load history.
    if (adModule != AdModule::Banner) {
        CommonEvents::SendAdExpire(service.ServiceName(), WordOf(adModule), static_cast<float>(delay),
                                   adIdentifier);
    }
}

void AdAnalyticsTracker::SendAdAvailabilityCheck(const IAdvertisingService& service, AdModule adModule,
                                                 bool adAvailabilityStatus, const std::string& placementName,
                                                 const std::string& errorDescription) const {
    if (adModule != AdModule::Banner) {
        // This hook takes the enum value itself rather than the word, so the table plays no part.
        CommonEvents::SendAdAvailabilityCheck(service.ServiceName(), adModule, adAvailabilityStatus,
                                              placementName, errorDescription);
    }
}

}  // namespace Modules::Advertising
