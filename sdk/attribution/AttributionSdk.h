#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "sdk/attribution/IAttributionListener.h"
#include "sdk/journal/Journal.h"

namespace Sdk::Attribution {

using EventValues = Engine::OrderedMap<std::string, std::string>;

// The SDK's calls, for scripting a failure.
enum class AttributionCall { InitSdk, StartSdk, SendEvent, GetInstallId };

// The four answers of the SDK, by the listener's operation that receives them.
enum class AttributionCallbackKind {
    ConversionDataSuccess,
    ConversionDataFail,
    AppOpenAttribution,
    AppOpenAttributionFailure
};

struct AttributionCallback {
    AttributionCallbackKind kind = AttributionCallbackKind::ConversionDataSuccess;
    std::string text;
};

// The attribution SDK as the desktop sees it. Every call is journaled (as "attribution" in Sdk::Journal);
// callbacks reach the listener on the SDK's own thread, as a device's SDK delivers them, and are journaled
// there. Safe to call from any thread.
class AttributionSdk {
public:
    static constexpr std::string_view kJournalName = "attribution";

    // Keeps the dev key and the listener; the SDK holds the listener weakly and stops calling it once it
    // is gone.
    static void InitSdk(const std::string& devKey, const std::shared_ptr<IAttributionListener>& listener);
    // Starts the SDK, which then delivers the start callbacks (each start does). Started before InitSdk, it
    // only warns.
    static void StartSdk();
    static void SendEvent(const std::string& eventName, const EventValues& values);
    // The id of this installation: a stable text made from the dev key, empty before InitSdk.
    [[nodiscard]] static std::string GetInstallId();

    // From now on the call throws InvalidOperationException with `message` (after it is journaled).
    static void ScriptThrows(AttributionCall call, std::string message);
    // What StartSdk delivers, in order; nothing unless scripted or in the desktop behaviour.
    static void ScriptStart(std::vector<AttributionCallback> callbacks);
    // StartSdk reports an organic install.
    static void InstallDesktopBehaviour();

    // Delivers a callback on the SDK thread to the listener given to InitSdk.
    static void Post(AttributionCallback callback);
    // Blocks until the SDK thread delivered everything posted so far; true when there was any.
    static bool WaitForCallbacks();
    [[nodiscard]] static bool IsSdkThread();

    // What tests read back: the dev key as given (the journal hides it), and this SDK's journal records.
    [[nodiscard]] static std::string DevKey();
    [[nodiscard]] static std::vector<JournalRecord> Journal();
    [[nodiscard]] static std::vector<JournalRecord> CallsOf(std::string_view call);

    // Waits for the SDK thread, then forgets scripts, the key, the listener and this SDK's journal records,
    // and leaves the desktop behaviour.
    static void Reset();
};

}  // namespace Sdk::Attribution
