/*
 * Turns an ad format's lifecycle reports into events: each raiser puts the owning back-end and the
 * module from AdModule() ahead of its own arguments and invokes the matching event. The back-end
 * is looked up anew at every raise, so no shared pointer to it is stored here and no ownership
 * cycle arises with the implementors it owns. An AdvertisingController subscribed to these events
 * tracks, logs or relays what arrives.
 */
#include "ads_analytics/advertising/EventAdsImplementor.h"

namespace Modules::Advertising {

IEventAds::Service EventAdsImplementor::AdvertisingService() const {
    // Locking gives null when no shared pointer owns the back-end, and the cast passes that null
    // on to the handlers. The cast must be dynamic, since a static one cannot go down from a
    // virtual base.
    return std::dynamic_pointer_cast<General::Abstraction::IAdvertisingService>(
        advertisingService.weak_from_this().lock());
}

void EventAdsImplementor::Invoke_OnImpressionDataReceive(const std::string& impressionJsonData,
                                                         const std::string& adIdentifier, float revenue) {
    onImpressionDataReceive.Invoke(AdvertisingService(), AdModule(), impressionJsonData, adIdentifier,
                                   revenue);
}

void EventAdsImplementor::Invoke_OnAdRequested(const std::string& adIdentifier) {
    onAdRequested.Invoke(AdvertisingService(), AdModule(), adIdentifier);
}

void EventAdsImplementor::Invoke_OnAdRespond(int32_t delay, Result responseResultType,
                                             const std::string& errorDescription,
                                             const std::string& adIdentifier) {
    // The delay precedes the result here, the reverse of the show and started events.
    onAdRespond.Invoke(AdvertisingService(), AdModule(), delay, responseResultType, errorDescription,
                       adIdentifier);
}

void EventAdsImplementor::Invoke_OnAdShow(Result responseResultType, int32_t delay,
                                          const std::string& errorDescription,
                                          const std::string& adIdentifier) {
    onAdShow.Invoke(AdvertisingService(), AdModule(), responseResultType, delay, errorDescription,
                    adIdentifier);
}

void EventAdsImplementor::Invoke_OnAdStarted(Result responseResultType, int32_t delay,
                                             const std::string& errorDescription,
                                             const std::string& adIdentifier) {
    onAdStarted.Invoke(AdvertisingService(), AdModule(), responseResultType, delay, errorDescription,
                       adIdentifier);
}

void EventAdsImplementor::Invoke_OnAdHide(Result responseResultType, const std::string& errorDescription,
                                          const std::string& adIdentifier, const std::string& adPlacement,
                                          const std::string& result) {
    // Four strings in a row: swapping two still compiles but hands subscribers the wrong values.
    onAdHide.Invoke(AdvertisingService(), AdModule(), responseResultType, errorDescription, adIdentifier,
                    adPlacement, result);
}

void EventAdsImplementor::Invoke_OnAdClick(const std::string& adIdentifier) {
    onAdClick.Invoke(AdvertisingService(), AdModule(), adIdentifier);
}

void EventAdsImplementor::Invoke_OnAdExpire(int32_t delay, const std::string& adIdentifier) {
    onAdExpire.Invoke(AdvertisingService(), AdModule(), delay, adIdentifier);
}

}  // namespace Modules::Advertising
