#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "sdk/journal/Journal.h"
#include "sdk/mediation/MediationTypes.h"

namespace Sdk::Mediation {

// How a callback reaches the main thread: posted to the main-thread queue and raised at its next drain, as
// the SDK does on a device, or raised at once inside the call (or Tick) that caused it.
enum class Delivery { NextDrain, AtOnce };

// One callback of an answer, `afterSeconds` of unscaled game time after the request.
struct Step {
    AdEvent event = AdEvent::Loaded;
    double afterSeconds = 0.0;
};

// What the SDK answers to one load or show: its callbacks in order, with what they carry. The ad's unit id
// and placement, when left empty, are the request's. No steps: the request is never answered.
struct Answer {
    std::vector<Step> steps;
    Delivery delivery = Delivery::NextDrain;
    AdInfo ad{"", "", "scripted-creative", "Scripted Network", 0.01, "exact"};
    ErrorInfo error{-1, "Scripted failure", "scripted"};
    Reward reward{"coins", 1};

    // The events in order, all right after the request.
    static Answer Of(std::vector<AdEvent> events);
    static Answer Fills() { return Of({AdEvent::Loaded}); }
    static Answer Fails(int32_t code, std::string message);
    static Answer DisplayFails(int32_t code, std::string message);
    static Answer Never() { return {}; }

    [[nodiscard]] Answer AtOnce() const;
    // Every step `seconds` later.
    [[nodiscard]] Answer After(double seconds) const;
};

// How the SDK answers InitializeSdk.
struct InitializationAnswer {
    bool answers = true;
    Delivery delivery = Delivery::NextDrain;
    double afterSeconds = 0.0;
    SdkConfiguration configuration{true, "US"};

    static InitializationAnswer Never() { return {.answers = false}; }
};

// The ad-mediation SDK as the desktop sees it. Every call is journaled (as "mediation" in Sdk::Journal)
// with its arguments by name; loads, shows and the initialisation are answered by scripts, by the desktop
// behaviour, or not at all, and tests can fire any callback at will. Callbacks are raised on the main
// thread. Main thread only, like the game code that calls it.
class MediationSdk {
public:
    static constexpr std::string_view kJournalName = "mediation";

    // The SDK's calls.
    static void SetSdkKey(const std::string& sdkKey);
    static void SetVerboseLogging(bool enabled);
    // Starts the SDK; OnInitialized is raised when it is up (or never).
    static void InitializeSdk();
    static void SetHasUserConsent(bool hasUserConsent);
    [[nodiscard]] static bool HasUserConsent();
    static void SetIsAgeRestrictedUser(bool isAgeRestrictedUser);
    static void SetDoNotSell(bool doNotSell);
    static void ShowMediationDebugger();
    // Empty and not initialised until the initialised callback came.
    [[nodiscard]] static SdkConfiguration GetSdkConfiguration();
    static void SetUserSegmentName(const std::string& name);
    [[nodiscard]] static std::string UserSegmentName();
    [[nodiscard]] static bool IsTablet();

    static void LoadInterstitial(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement);
    static void LoadRewardedAd(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement);
    // Extra parameters apply to the banner created next for the unit. Creating a banner loads it.
    static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                        const std::string& value);
    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    // The banner's callbacks still waiting for their time are dropped.
    static void DestroyBanner(const std::string& adUnitId);

    // The callbacks the adapter subscribes to.
    [[nodiscard]] static Engine::Event<const SdkConfiguration&>& OnInitialized();
    [[nodiscard]] static AdCallbacks& Callbacks(AdFormat format);

    // The host calls this once a frame: callbacks whose time came are delivered.
    static void Tick();
    // Unscripted requests are answered like a plausible device: up after half a second, most loads filled
    // after 1 to 2 seconds, a loaded ad plays for a few seconds and pays a small revenue, a rewarded one
    // rewards before it closes. Its draws come from a source seeded once from Engine::Random, so a run with
    // the same seed repeats.
    static void InstallDesktopBehaviour();

    // Scripts. The initialisation answer holds for every later InitializeSdk; unscripted it never answers
    // (the desktop behaviour answers after half a second).
    static void ScriptInitialization(InitializationAnswer answer);
    // The answer to every later load (or show) of the format that has no numbered script.
    static void ScriptLoad(AdFormat format, Answer answer);
    // The answer to the nth load (or show) of the format since the last Reset, counted from 1.
    static void ScriptLoad(AdFormat format, int32_t nth, Answer answer);
    static void ScriptShow(AdFormat format, Answer answer);
    static void ScriptShow(AdFormat format, int32_t nth, Answer answer);
    static void ScriptTablet(bool isTablet);

    // Delivers the answer's callbacks now, as an answer to the latest request of the format: the latest load
    // for Loaded and LoadFailed, the latest show for the others.
    static void Fire(AdFormat format, Answer answer);
    static void FireInitialized(InitializationAnswer answer = {});

    // What tests read back: the key as given (the journal hides it), and this SDK's journal records.
    [[nodiscard]] static std::string SdkKey();
    [[nodiscard]] static std::vector<JournalRecord> Journal();
    [[nodiscard]] static std::vector<JournalRecord> CallsOf(std::string_view call);

    // Forgets scripts, counters, pending callbacks (also those already posted), subscribers, the settings
    // and this SDK's journal records, and leaves the desktop behaviour.
    static void Reset();
};

}  // namespace Sdk::Mediation
