#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shell/storage/DataPrefs.h"
#include "shell/vorn/IAnalytics.h"

// How the game's own code sends its analytics events: through the registered analytics hub, with item ids
// in their analytics form, and with the global parameters the hub adds to every event. Main thread only.
class GameEvents {
public:
    // Sends an event through the game's analytics hub; without a registered hub it is dropped (logged).
    static void Send(const std::string& eventName, Vorn::Dictionary parameters);
    // An item id as analytics events carry it: lower-cased, every blank replaced by "_".
    static std::string ToAnalyticsId(std::string_view name);

    // "level_count", "payer" and "soft_balance" (0 without a balance source), which the hub adds to every
    // event.
    static Vorn::Dictionary GlobalParameters();
    // Where "soft_balance" is read from; the composition root sets it when it is made. Part of
    // ResetShellState (an empty source).
    static void SetSoftBalanceSource(std::function<int32_t()> source);

    // Levels started on this install; the payer flag.
    static inline const Vorn::DataIntPrefs dataLevelCount{"int.level.count", 0};
    static inline const Vorn::DataIntPrefs payerPrefs{"int.payer", 0};
};
