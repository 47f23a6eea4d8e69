/*
 * Shows cross-promotion interstitials and counts them over a window that starts with the first
 * display. The count and the window's start live in the preferences store, not in members. Each
 * availability check first resets an expired count; a show then raises the count before calling
 * the back-end, and the display report stamps the start when that count is 1.
 */
#include "ads_analytics/advertising/controllers/CrossPromoController.h"

#include <utility>

#include "engine/core/DateTime.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Modules::Advertising {
namespace {

int32_t UnixNowSeconds() {
    return static_cast<int32_t>(Engine::DateTime::UtcNow().ToUnixTimeSeconds());
}

}  // namespace

void CrossPromoController::UpdateInterstitialDailyData() {
    // The subtraction is done in 64 bits, so the -1 default cannot overflow it. With a start of
    // 1700000000, the count survives at 1700086400 (exactly 86400 seconds later) and is reset one
    // second after that. The -1 default gives a huge difference, so the count is reset then too.
    if (static_cast<int64_t>(UnixNowSeconds()) - FirstInterstitialShownDataInSeconds() > DaySeconds) {
        SetCountInterstitialShownPerDay(0);
    }
}

bool CrossPromoController::IsInterstitialAvailable(const std::string&, ServiceInfo& availableService) {
    UpdateInterstitialDailyData();
    availableService = nullptr;
    for (const ServiceInfo& entry : advertisingServiceInfos) {
        if (entry->controlledElement->IsInterstitialAvailable()) {
            availableService = entry;
            return true;
        }
    }
    return false;
}

void CrossPromoController::ShowInterstitial(const std::string& adShowingPlacement, Callback callback) {
    if (!isShowing && !advertisingServiceInfos.empty()) {
        advertisingPlacement = adShowingPlacement;
        ServiceInfo entry;
        if (IsInterstitialAvailable(adShowingPlacement, entry)) {
            // Raised after the check above, which may have reset the count, and before the
            // back-end call, so that even an immediate display report reads the new value: an
            // expired count of 5 becomes 0, then 1.
            SetCountInterstitialShownPerDay(CountInterstitialShownPerDay() + 1);
            BeginShow(std::move(callback));
            entry->controlledElement->ShowInterstitial();
            return;
        }
    }
    callback(AdActionResultType::NotAvailable);
}

int32_t CrossPromoController::CountInterstitialShownPerDay() const {
    return Engine::PlayerPrefs::GetInt(CountInterstitialShownPerDayKey, 0);
}

void CrossPromoController::SetCountInterstitialShownPerDay(int32_t value) {
    Engine::PlayerPrefs::SetInt(CountInterstitialShownPerDayKey, value);
}

int32_t CrossPromoController::FirstInterstitialShownDataInSeconds() const {
    return Engine::PlayerPrefs::GetInt(FirstInterstitialShownDataInSecondsKey, -1);
}

void CrossPromoController::SetFirstInterstitialShownDataInSeconds(int32_t value) {
    Engine::PlayerPrefs::SetInt(FirstInterstitialShownDataInSecondsKey, value);
}

void CrossPromoController::AdvertisingService_OnAdShow(Service service, AdModule adModule,
                                                       AdActionResultType responseResultType, int32_t delay,
                                                       const std::string& errorDescription,
                                                       const std::string& adIdentifier) {
    AdvertisingController::AdvertisingService_OnAdShow(std::move(service), adModule, responseResultType,
                                                       delay, errorDescription, adIdentifier);
    // Later displays find 2 or more and leave the start alone, so the window does not slide.
    if (CountInterstitialShownPerDay() == 1) {
        SetFirstInterstitialShownDataInSeconds(UnixNowSeconds());
    }
}

}  // namespace Modules::Advertising
