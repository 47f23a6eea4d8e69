#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads_analytics/advertising/IAdvertisingService.h"
#include "ads_analytics/advertising/IEventAds.h"

namespace Modules::Advertising {

// The event base of every module implementor: the eight events and their raisers, which put the owning
// back-end and the implementor's module ahead of their own arguments and raise only when the event has
// subscribers. The back-end owns its implementors and outlives them; it is handed to the handlers as the
// shared pointer that owns it (none while it is owned by nothing). Raised on the main thread.
class EventAdsImplementor : public virtual IEventAds {
public:
    explicit EventAdsImplementor(General::Abstraction::IAdvertisingService& service)
        : advertisingService(service) {}

    ImpressionDataReceiveEvent& OnImpressionDataReceive() override { return onImpressionDataReceive; }
    AdRequestedEvent& OnAdRequested() override { return onAdRequested; }
    AdRespondEvent& OnAdRespond() override { return onAdRespond; }
    AdShowEvent& OnAdShow() override { return onAdShow; }
    AdShowEvent& OnAdStarted() override { return onAdStarted; }
    AdHideEvent& OnAdHide() override { return onAdHide; }
    AdClickEvent& OnAdClick() override { return onAdClick; }
    AdExpireEvent& OnAdExpire() override { return onAdExpire; }

    // The format this implementor serves.
    [[nodiscard]] virtual Module AdModule() const = 0;

    virtual void Invoke_OnImpressionDataReceive(const std::string& impressionJsonData,
                                                const std::string& adIdentifier, float revenue);
    virtual void Invoke_OnAdRequested(const std::string& adIdentifier);
    virtual void Invoke_OnAdRespond(int32_t delay, Result responseResultType,
                                    const std::string& errorDescription, const std::string& adIdentifier);
    virtual void Invoke_OnAdShow(Result responseResultType, int32_t delay,
                                 const std::string& errorDescription, const std::string& adIdentifier);
    virtual void Invoke_OnAdStarted(Result responseResultType, int32_t delay,
                                    const std::string& errorDescription, const std::string& adIdentifier);
    virtual void Invoke_OnAdHide(Result responseResultType, const std::string& errorDescription,
                                 const std::string& adIdentifier, const std::string& adPlacement,
                                 const std::string& result);
    virtual void Invoke_OnAdClick(const std::string& adIdentifier);
    virtual void Invoke_OnAdExpire(int32_t delay, const std::string& adIdentifier);

protected:
    // The owning back-end as its owners share it.
    [[nodiscard]] Service AdvertisingService() const;

private:
    ImpressionDataReceiveEvent onImpressionDataReceive;
    AdRequestedEvent onAdRequested;
    AdRespondEvent onAdRespond;
    AdShowEvent onAdShow;
    AdShowEvent onAdStarted;
    AdHideEvent onAdHide;
    AdClickEvent onAdClick;
    AdExpireEvent onAdExpire;
    General::Abstraction::IAdvertisingService& advertisingService;
};

}  // namespace Modules::Advertising
