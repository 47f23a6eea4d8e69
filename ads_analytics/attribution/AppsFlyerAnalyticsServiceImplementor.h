#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads_analytics/attribution/ZqAppsFlyerSettings.h"
#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "framework/contracts/IAnalyticsManagerSettings.h"

namespace Modules::Analytics {

// The analytics back-end over the attribution SDK. Nothing reaches the SDK, not even its start, while the
// user's stored consent is absent or removed: the start then waits, and the first event sent once consent
// is given starts the SDK. Events go to the SDK on a worker task; everything else runs on the main thread.
class AppsFlyerAnalyticsServiceImplementor : public virtual General::Abstraction::IAnalyticsService {
public:
    using InitializationStatus = General::ServicesInitialization::InitializationStatus;

    // The preferences key of the user's consent answer: consent exactly when the int is above 0.
    static constexpr std::string_view UserConsentKey = "cons";

    explicit AppsFlyerAnalyticsServiceImplementor(std::shared_ptr<ZqAppsFlyerSettings> settings);

    [[nodiscard]] bool IsAsyncWorkAvailable() const override { return true; }
    void SetDeviceId(const std::string& userId) override { deviceId = userId; }

    Engine::Event<std::shared_ptr<General::ServicesInitialization::IInitializable>, InitializationStatus>&
    OnServiceInitialized() override {
        return onServiceInitialized;
    }
    [[nodiscard]] bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    // Starts the SDK when the user consented and reports Success; without consent reports Warning.
    void Initialize() override;
    void SendEvent(const std::string& eventName,
                   const std::optional<General::Abstraction::AnalyticsParameters>& parameters) override;
    void SetUserProperty(const std::string&, const std::string&) override {}

    // The id the SDK gave this installation.
    [[nodiscard]] std::string ZqAppsFlyerGetAppsFlyerUID() const;
    void TrackCrossPromoImpression(const std::string& appId,
                                   const General::Abstraction::AnalyticsParameters& parameters,
                                   Engine::Action<> callback) {}
    void TrackCrossPromoClick(const std::string& appId,
                              const General::Abstraction::AnalyticsParameters& parameters) {}

private:
    static bool HasUserConsent();
    // Initialises and starts the SDK once; a throw reaches the caller and leaves it unstarted.
    void StartSdk();
    void Report(InitializationStatus status);

    Engine::Event<std::shared_ptr<General::ServicesInitialization::IInitializable>, InitializationStatus>
        onServiceInitialized;
    std::string deviceId;
    std::shared_ptr<ZqAppsFlyerSettings> appsFlyerSettings;
    bool isSdkStarted = false;
};

}  // namespace Modules::Analytics
