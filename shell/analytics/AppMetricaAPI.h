#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "sdk/product_analytics/ProductAnalyticsSdk.h"
#include "shell/analytics/AnalyticsBase.h"

namespace Vorn {

// The product-analytics back-end (kind AnalyticsAppMetrica): sets the SDK up once per process (a copy
// made by a later scene load destroys itself), passes the app's pauses and resumes on and reports events.
class AppMetricaAPI : public AnalyticsBase {
public:
    // The SDK client, made on first use: the Android client on Android, else the do-nothing client.
    static std::shared_ptr<Sdk::ProductAnalytics::IProductAnalyticsClient> Instance();
    // Forgets the client and the set-up of this process. For test fixtures.
    static void ResetStatics();

    [[nodiscard]] Vorn::StaticType StaticType() const override {
        return Vorn::StaticType::AnalyticsAppMetrica;
    }

    void SendEvent(const std::string& eventName, Dictionary& data) override;
    void SendADS(const std::string& eventName, Dictionary& data) override;
    void SendBuffer() override;
    using IAnalytics::SendADS;
    using IAnalytics::SendEvent;

    static bool s_isInitialized;
    static std::shared_ptr<Sdk::ProductAnalytics::IProductAnalyticsClient> s_metrica;
    static std::mutex s_syncRoot;

    std::optional<std::string> ApiKey;
    bool ExceptionsReporting = true;
    int32_t SessionTimeoutSec = 10;
    bool LocationTracking = false;
    bool Logs = false;
    bool HandleFirstActivationAsUpdate = false;
    bool StatisticsSending = true;
    bool RevenueAutoTrackingEnabled = false;
    bool _actualPauseStatus = false;

protected:
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void SetupMetrica();
    // Reports a logged exception to the SDK as an error; other messages are not its business.
    static void Application_LogMessageReceived(const std::string& condition, const std::string& stackTrace,
                                               Engine::LogType type);

    std::optional<Engine::EventToken> logSubscription;
};

}  // namespace Vorn
