#pragma once

#include <string>

#include "shell/analytics/AnalyticsBase.h"

namespace Vorn {

// The social network back-end (kind AnalyticsFacebook): initialises the SDK's app events, logs events
// once it is initialised (dropping them, and starting another initialisation, before) and reports ad
// revenue as "ad_revenue_max".
class FacebookAPI : public AnalyticsBase {
public:
    [[nodiscard]] Vorn::StaticType StaticType() const override { return Vorn::StaticType::AnalyticsFacebook; }

    // Activates the app when the SDK is initialised, else starts an initialisation that does so.
    void Init();

    void SendEvent(const std::string& eventName, Dictionary& data) override;
    void SendADS(const std::string& eventName, Dictionary& data) override;
    using IAnalytics::SendADS;
    using IAnalytics::SendEvent;

    // Set while an initialisation started by this object is pending.
    bool tryToInit = false;

protected:
    void OnCreate() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace Vorn
