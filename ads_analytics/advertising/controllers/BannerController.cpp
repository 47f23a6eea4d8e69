/*
 * Shows and hides a banner through an ordered list of back-end entries. A show request asks the
 * entries in turn, hands the caller's callback to BeginShow and remembers the chosen entry, so
 * that a later hide reaches the same back-end. The inherited isShowing flag steers both paths: a
 * show starts only while it is clear, and a hide calls a back-end only while it is set. The
 * display report is passed on first and then answers the request.
 */
#include "ads_analytics/advertising/controllers/BannerController.h"

#include <utility>

#include "framework/debug/CustomDebug.h"

namespace Modules::Advertising {

bool BannerController::IsBannerAvailable(const std::string& placementName,
                                         ServiceInfo& availableService) const {
    availableService = nullptr;
    for (const ServiceInfo& entry : advertisingServiceInfos) {
        const bool isAvailable = entry->controlledElement->IsBannerAvailable();
        SendAdAvailabilityCheck(placementName, isAvailable, entry, "");
        if (isAvailable) {
            availableService = entry;
            return true;
        }
    }
    return false;
}

void BannerController::ShowBanner(const std::string& adShowingPlacement, Callback callback) {
    if (!adShowingPlacement.empty()) {
        advertisingPlacement = adShowingPlacement;
    }
    ShowBanner(std::move(callback));
}

void BannerController::ShowBanner(Callback callback) {
    ServiceInfo entry;
    // The order of the tests matters: entries are asked, and their availability reported, only
    // when no banner is showing.
    if (!isShowing && !advertisingServiceInfos.empty() && IsBannerAvailable(advertisingPlacement, entry)) {
        BeginShow(std::move(callback));
        // Recorded before the back-end is called, so that a hide arriving from inside that call
        // finds its entry.
        activeBannerServiceInfo = entry;
        entry->controlledElement->ShowBanner(advertisingPlacement);
        return;
    }
    // A display still pending keeps its own callback.
    callback(isShowing ? AdActionResultType::Success : AdActionResultType::NotAvailable);
}

void BannerController::HideBanner(Callback callback) {
    if (isShowing) {
        if (activeBannerServiceInfo == nullptr) {
            callback(AdActionResultType::Error);
            General::CustomDebug::Log("No active banner showing");
            return;
        }
        // Both fields are cleared before the back-end call, so code re-entered from it sees no
        // banner showing.
        isShowing = false;
        std::exchange(activeBannerServiceInfo, nullptr)->controlledElement->HideBanner();
    }
    callback(AdActionResultType::Success);
}

void BannerController::AdvertisingService_OnAdShow(Service service, AdModule adModule,
                                                   AdActionResultType responseResultType, int32_t delay,
                                                   const std::string& errorDescription,
                                                   const std::string& adIdentifier) {
    ReportShow(service, adModule, responseResultType, delay, errorDescription, adIdentifier, false);
    Answer(responseResultType);
}

}  // namespace Modules::Advertising
