#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "sdk/journal/Journal.h"

namespace Sdk::Social {

// The SDK's calls, for scripting a failure.
enum class SocialCall { Init, ActivateApp, LogAppEvent };

// How the SDK answers Init: its completion callback posted to the main-thread queue and run at its next
// drain (as on a device), run inside the call, or never; or Init throws.
enum class InitAnswer { NextDrain, AtOnce, Never };

// The social network's app-events SDK as the desktop sees it. Every call is journaled (as "social" in
// Sdk::Journal) with its arguments by name, the completion of an initialisation as "OnInitComplete". Main
// thread only, like the game code that calls it.
class SocialSdk {
public:
    static constexpr std::string_view kJournalName = "social";

    [[nodiscard]] static bool IsInitialized();
    // Starts an initialisation; when it completes the SDK is initialised and onInitComplete runs. Each
    // call starts one, whether or not another is pending.
    static void Init(Engine::Action<> onInitComplete);
    // The app-activation event.
    static void ActivateApp();
    // An app event with an optional value to sum and its parameters (a JSON object, or null for none).
    // Before the SDK is initialised the event is journaled with "dropped": true and goes nowhere.
    static void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                            const Engine::Json& parameters);

    // How every later Init is answered (NextDrain until scripted).
    static void ScriptInit(InitAnswer answer);
    // From now on the call throws InvalidOperationException with `message` (after it is journaled).
    static void ScriptThrows(SocialCall call, std::string message);

    // What tests read back: the app events the SDK took (not dropped), each {"name", "valueToSum",
    // "parameters"}, and this SDK's journal records.
    [[nodiscard]] static std::vector<Engine::Json> LoggedEvents();
    [[nodiscard]] static int32_t PendingInits();
    [[nodiscard]] static std::vector<JournalRecord> Journal();
    [[nodiscard]] static std::vector<JournalRecord> CallsOf(std::string_view call);

    // Forgets scripts, the initialised state, pending initialisations (also those already posted), the
    // events and this SDK's journal records.
    static void Reset();
};

}  // namespace Sdk::Social
