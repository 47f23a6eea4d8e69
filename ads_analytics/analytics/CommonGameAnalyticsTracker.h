#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

namespace Modules::Analytics {

// Session start and retention days of the player. Main thread only.
class CommonGameAnalyticsTracker {
public:
    static constexpr int32_t FirstDayRetentionHoursOffset = 4;
    static constexpr std::string_view RetentionEventFormat = "retention_{0}";
    static constexpr std::string_view FirstLaunchDateKey = "first_launch";

    CommonGameAnalyticsTracker() = delete;

    static const std::vector<int32_t>& RetentionsDays();
    // Real time since start-up at the last return from the background.
    static float sessionStartTimeInSeconds();

    // The stored first launch; the minimum date-time when none is stored.
    static Engine::DateTime FirstLaunchDate();
    static void SetFirstLaunchDate(Engine::DateTime value);

    // Hears the app's returns from the background; subscribing again changes nothing.
    static void Initialize();
    // The retention day (1 or 2) the player is in now, else -1; the first day starts 4 hours after the
    // first launch.
    [[nodiscard]] static int64_t CurrentRetentionDay();
    [[nodiscard]] static std::string RetentionEventName(int64_t day);
    [[nodiscard]] static bool IsRetentionEventAvailable(const std::string& eventName);
    static void SaveRetentionEvent(const std::string& eventName);
    static void TrySendRetentionEvent();

    // Drops the subscription and the session start (test fixtures and a host's shutdown).
    static void Reset();

private:
    static void ZqApplicationStateRegister_OnApplicationEnteredBackground(bool isEnteredBackground);
};

}  // namespace Modules::Analytics
