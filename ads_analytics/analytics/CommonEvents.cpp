/*
 * Passes two kinds of ad report straight to the callbacks the game may have set; the other hooks
 * have empty bodies, so calling them has no effect. Nothing is queued or stored: a report made
 * while its callback is unset is dropped.
 */
#include "ads_analytics/analytics/CommonEvents.h"

namespace Modules::Analytics {

void CommonEvents::SendAdRequest(const std::string&, const std::string&, const std::string&) {}

void CommonEvents::SendAdRespond(const std::string&, const std::string&, float, const std::string&,
                                 const std::string&, const std::string&) {}

void CommonEvents::SendImpressionData(const std::string& serviceName, const std::string& impressionJson,
                                      const std::string& adIdentifier, float revenue) {
    // The game need not set a callback, so it is tested before the call. It runs inside this
    // method, and the caller waits for it.
    if (OnSendImpressionData) {
        OnSendImpressionData(serviceName, impressionJson, adIdentifier, revenue);
    }
}

void CommonEvents::SendAdShow(const std::string&, const std::string&, const std::string&, float,
                              const std::string&, const std::string&, const std::string&) {}

void CommonEvents::SendAdClick(const std::string&, const std::string&, const std::string&,
                               const std::string&) {}

void CommonEvents::SendAdExpire(const std::string&, const std::string&, float, const std::string&) {}

// The service name and the error text go no further. Availability and placement change places on
// the way: available true with placement "menu" arrives as (adModule, "menu", true).
void CommonEvents::SendAdAvailabilityCheck(const std::string&, General::Abstraction::AdModule adModule,
                                           bool available, const std::string& placement, const std::string&) {
    if (AvailabilityCheck) {
        AvailabilityCheck(adModule, placement, available);
    }
}

void CommonEvents::SendSessionStart() {}

void CommonEvents::SendSessionFinish(float) {}

void CommonEvents::SendLevelStart(int32_t, const std::string&, const Parameters&) {}

void CommonEvents::SendLevelFinish(int32_t, double, LevelResult, const std::string&, const Parameters&) {}

void CommonEvents::SendSubLevelStart(int32_t, int32_t, const std::string&) {}

void CommonEvents::SendSubLevelFinish(int32_t, int32_t, float, const std::string&, const std::string&) {}

void CommonEvents::SendUnlockContent(int32_t, UnlockType, const std::string&, const std::string&) {}

}  // namespace Modules::Analytics
