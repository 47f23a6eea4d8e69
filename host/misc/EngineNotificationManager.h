#pragma once

#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/DateTime.h"

namespace Modules::Notification {

// Local notifications through the platform's notification centre, all on the one "default_channel".
// Main thread only.
class EngineNotificationManager {
public:
    EngineNotificationManager() = delete;

    // Registers the channel, then runs the callback when one is given.
    static void Initialize(Engine::Action<> onCompleteCallback = {});
    // The channel "default_channel": default importance, no badge, lights or vibration, private on the
    // lock screen.
    static void RegisterNotificationChannel();
    // Schedules the notification with the settings' icons and returns the identifier the centre
    // assigned, as decimal text; callers keep it to cancel the notification. `notificationId` is not
    // passed on.
    static std::string ScheduleLocalNotification(const std::string& notificationId, const std::string& title,
                                                 const std::string& text, Engine::DateTime fireDate,
                                                 const std::string& intentData);
    // Cancels the notification whose identifier the text holds, scheduled or shown. A text that is not a
    // decimal 32-bit number names no notification and cancels nothing.
    static void ClearNotification(const std::optional<std::string>& identifier);
    static void ClearAllNotifications();
    // The intent data of the notification the app was last opened from, or none.
    [[nodiscard]] static std::optional<std::string> GetLastNotificationIntent();
};

}  // namespace Modules::Notification
