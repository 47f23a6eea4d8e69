/*
 * Declares static entry points that ad and gameplay code call with plain values, and two callback
 * slots that carry some of those values to the game. The methods return nothing, so a caller
 * cannot tell whether anyone listens. A slot holds what was last assigned to it, so a second
 * listener that assigns its own callback replaces the first. Set the slots before the first report
 * that matters.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "framework/contracts/AdModule.h"
#include "framework/contracts/IAnalyticsProcessor.h"

namespace Modules::Analytics {

// The ad and game analytics hooks that the ad module and the gameplay call. Only the impression data and
// the availability check go anywhere: to the callbacks the game sets. Main thread only.
class CommonEvents {
public:
    // The numbers are written out so that reordering the names cannot change a value. Each name is
    // also registered by hand in RegisterAnalyticsTypes, where a new one needs its own line.
    enum class LevelResult : int32_t { Complete = 0, Fail = 1, Exit = 2, Reload = 3, Skip = 4 };
    // Registered by name in the same way as LevelResult, so a new value is added in both places.
    enum class UnlockType : int32_t {
        Free = 0,
        InApp = 1,
        Ads = 2,
        Progress = 3,
        Roulette = 4,
        DailyGift = 5,
        Other = 6
    };

    using Parameters = std::optional<General::Abstraction::AnalyticsParameters>;

    // All members are static, so there is no object to make; a callback set in one place is seen
    // by the whole program.
    CommonEvents() = delete;

    // (ad module, placement, available)
    static inline Engine::Action<General::Abstraction::AdModule, std::string, bool> AvailabilityCheck;
    // (service name, impression JSON, ad identifier, revenue)
    static inline Engine::Action<std::string, std::string, std::string, float> OnSendImpressionData;
    // One value for the whole program, empty until something assigns it.
    static inline std::string sessionId;

    static void SendAdRequest(const std::string& serviceName, const std::string& adModuleName,
                              const std::string& adIdentifier);
    static void SendAdRespond(const std::string& serviceName, const std::string& adModuleName, float delay,
                              const std::string& resultName, const std::string& error,
                              const std::string& adIdentifier);
    // All four values reach OnSendImpressionData unchanged and in this order; the JSON is not
    // parsed or checked on the way.
    static void SendImpressionData(const std::string& serviceName, const std::string& impressionJson,
                                   const std::string& adIdentifier, float revenue);
    static void SendAdShow(const std::string& serviceName, const std::string& adModuleName,
                           const std::string& resultName, float delay, const std::string& error,
                           const std::string& adIdentifier, const std::string& placement);
    static void SendAdClick(const std::string& serviceName, const std::string& adModuleName,
                            const std::string& adIdentifier, const std::string& placement);
    static void SendAdExpire(const std::string& serviceName, const std::string& adModuleName, float delay,
                             const std::string& adIdentifier);
    static void SendAdAvailabilityCheck(const std::string& serviceName,
                                        General::Abstraction::AdModule adModule, bool available,
                                        const std::string& placement, const std::string& error);
    static void SendSessionStart();
    static void SendSessionFinish(float sessionLength);
    // Leaving the parameters out gives an empty optional, which is distinct from a map without
    // entries.
    static void SendLevelStart(int32_t levelNumber, const std::string& levelId,
                               const Parameters& parameters = {});
    static void SendLevelFinish(int32_t levelNumber, double levelTime, LevelResult result,
                                const std::string& levelId, const Parameters& parameters = {});
    static void SendSubLevelStart(int32_t levelNumber, int32_t subLevelNumber, const std::string& levelId);
    static void SendSubLevelFinish(int32_t levelNumber, int32_t subLevelNumber, float matchTime,
                                   const std::string& matchResult, const std::string& levelId);
    static void SendUnlockContent(int32_t levelNumber, UnlockType unlockType,
                                  const std::string& contentCategory, const std::string& contentName);
};

}  // namespace Modules::Analytics
