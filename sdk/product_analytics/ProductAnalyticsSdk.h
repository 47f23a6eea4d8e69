#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "sdk/journal/Journal.h"

namespace Sdk::ProductAnalytics {

// What the app hands the SDK when it activates it.
struct ActivationConfig {
    std::string apiKey;
    int32_t sessionTimeout = 10;  // seconds of inactivity after which a new session starts
    bool logs = false;
    bool handleFirstActivationAsUpdate = false;
    bool statisticsSending = true;
    bool locationTracking = false;
    bool revenueAutoTracking = false;
};

// The SDK's calls, for scripting a failure.
enum class ProductAnalyticsCall {
    ActivateWithConfiguration,
    ResumeSession,
    PauseSession,
    ReportEvent,
    ReportError,
    SendEventsBuffer
};

// The SDK's client. Events and errors reported while activated wait in the SDK's buffer until it is sent
// (by SendEventsBuffer, by a pause, or when it holds bufferSize items); before the activation they are
// dropped.
class IProductAnalyticsClient {
public:
    virtual ~IProductAnalyticsClient() = default;

    virtual void ActivateWithConfiguration(const ActivationConfig& config) = 0;
    virtual void ResumeSession() = 0;
    virtual void PauseSession() = 0;
    // `parameters` is a JSON object (null for none).
    virtual void ReportEvent(const std::string& eventName, const Engine::Json& parameters) = 0;
    virtual void ReportError(const std::string& message, const std::string& stackTrace) = 0;
    virtual void SendEventsBuffer() = 0;
};

// The product-analytics SDK as the desktop sees it. The Android client journals every call (as
// "product_analytics" in Sdk::Journal) with its arguments by name, and its sending of the buffer as
// "OnEventsSent" with the events; the do-nothing client, for platforms the SDK does not support, journals
// only its creation. Main thread only, like the game code that calls it.
class ProductAnalyticsSdk {
public:
    static constexpr std::string_view kJournalName = "product_analytics";
    // The buffer is sent by itself when it holds this many events.
    static constexpr int32_t bufferSize = 20;

    [[nodiscard]] static std::shared_ptr<IProductAnalyticsClient> CreateAndroidClient();
    [[nodiscard]] static std::shared_ptr<IProductAnalyticsClient> CreateDummyClient();

    // From now on the call throws InvalidOperationException with `message` (after it is journaled).
    static void ScriptThrows(ProductAnalyticsCall call, std::string message);
    // From now on the SDK refuses the call: it is journaled with "refused": true and has no effect (an
    // event is dropped, an activation leaves the SDK inactive).
    static void ScriptRefuses(ProductAnalyticsCall call);

    // What tests read back: the state of the Android clients (the SDK has one state per process).
    [[nodiscard]] static bool IsActivated();
    [[nodiscard]] static bool IsPaused();
    [[nodiscard]] static ActivationConfig Configuration();
    // Items reported and not sent yet: events {"name", "parameters"}, errors {"error", "stackTrace"}.
    [[nodiscard]] static std::vector<Engine::Json> BufferedEvents();
    // Every item sent so far, in order.
    [[nodiscard]] static std::vector<Engine::Json> SentEvents();
    [[nodiscard]] static std::vector<JournalRecord> Journal();
    [[nodiscard]] static std::vector<JournalRecord> CallsOf(std::string_view call);

    // Forgets scripts, the state, the buffer and this SDK's journal records.
    static void Reset();
};

}  // namespace Sdk::ProductAnalytics
