#pragma once

#include <string>

#include "ads_analytics/advertising/AdNames.h"
#include "ads_analytics/advertising/controllers/AdvertisingController.h"
#include "framework/debug/CustomDebug.h"

namespace Modules::Advertising {

// The show road shared by the interstitial and rewarded-video controllers: the first back-end with a
// loaded ad shows it, and the requester gets its answer when the ad closes or fails to display.
template <class T>
class FullScreenController : public AdvertisingController<T> {
public:
    using Base = AdvertisingController<T>;
    using typename Base::AdActionResultType;
    using typename Base::Callback;
    using typename Base::ServiceInfo;

protected:
    // Whether the implementor has an ad loaded and ready.
    [[nodiscard]] virtual bool IsLoaded(const T& implementor) const = 0;
    virtual void ShowOn(T& implementor, const std::string& placement) = 0;

    // The first entry, in order, with a loaded ad; when there is none, false and the last entry asked
    // (none when there is no entry).
    bool FindAvailable(ServiceInfo& availableService) const {
        availableService = nullptr;
        for (const ServiceInfo& entry : this->advertisingServiceInfos) {
            availableService = entry;
            if (IsLoaded(*entry->controlledElement)) {
                return true;
            }
        }
        return false;
    }

    void Show(const std::string& adShowingPlacement, Callback callback) {
        ServiceInfo entry;
        const bool isAvailable = FindAvailable(entry);
        const char* reason = AdAvailabilityErrorType::NoAdAvailable;
        if (this->isShowing) {
            reason = AdAvailabilityErrorType::AdIsShowing;
        } else if (this->advertisingServiceInfos.empty()) {
            reason = AdAvailabilityErrorType::NoAdServiceAvailable;
        } else {
            this->advertisingPlacement = adShowingPlacement;
            if (isAvailable) {
                this->BeginShow(std::move(callback));
                this->SendAdAvailabilityCheck(adShowingPlacement, true, entry, "");
                ShowOn(*entry->controlledElement, adShowingPlacement);
                return;
            }
        }
        this->SendAdAvailabilityCheck(adShowingPlacement, false, entry, reason);
        callback(AdActionResultType::NotAvailable);
    }

    // A full-screen ad cannot be taken off the screen: the controller lets go of it and the caller
    // learns so through Error.
    void Hide(Callback callback, const char* notImplementedMessage) {
        this->isShowing = false;
        callback(AdActionResultType::Error);
        General::CustomDebug::LogError(notImplementedMessage);
    }
};

}  // namespace Modules::Advertising
