#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/math/Color.h"
#include "sdk/journal/Journal.h"

namespace Sdk::Notifications {

// The platform's importance scale of a channel.
enum class Importance : int32_t { None = 0, Low = 2, Default = 3, High = 4 };
// Who sees a notification on the lock screen.
enum class LockScreenVisibility : int32_t { Secret = -1, Private = 0, Public = 1 };
enum class NotificationStyle : int32_t { None = 0, BigTextStyle = 2 };
enum class GroupAlertBehaviours : int32_t { GroupAlertAll = 0, GroupAlertSummary = 1, GroupAlertChildren = 2 };

// A notification channel as an app registers it.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;

    bool operator==(const NotificationChannel&) const = default;
};

// A local notification as an app sends it; every option not set stays empty or off.
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    Engine::DateTime fireTime;
    std::string largeIcon;
    std::string intentData;
    NotificationStyle style = NotificationStyle::None;
    int32_t number = 0;
    bool shouldAutoCancel = false;
    bool usesStopwatch = false;
    std::string group;
    bool groupSummary = false;
    GroupAlertBehaviours groupAlertBehaviour = GroupAlertBehaviours::GroupAlertAll;
    std::string sortKey;
    std::optional<Engine::Color> color;
    std::optional<Engine::TimeSpan> repeatInterval;
    bool showTimestamp = false;
    std::optional<Engine::DateTime> customTimestamp;

    bool operator==(const Notification&) const = default;
};

// A notification the centre holds, with the identifier it assigned and its channel.
struct ScheduledNotification {
    int32_t id = 0;
    std::string channelId;
    Notification notification;
};

// The device's local-notification centre as the desktop sees it: channels, notifications scheduled or
// shown (nothing is ever shown), cancellations, and the intent of the notification that opened the app,
// which tests script. Every call is journaled as "notifications". Safe to use from any thread.
class NotificationCenter {
public:
    static constexpr std::string_view kJournalName = "notifications";

    // Registers or replaces the channel with that id.
    static void RegisterNotificationChannel(const NotificationChannel& channel);
    // Schedules the notification on a registered channel and returns the identifier it assigned: 1, 2,
    // ... in order, never reused until Reset. An unknown channel throws InvalidOperationException, as
    // the platform refuses it.
    static int32_t SendNotification(const Notification& notification, const std::string& channelId);
    // Cancels the notification with that identifier, scheduled or shown; an unknown one is journaled
    // and changes nothing.
    static void CancelNotification(int32_t id);
    static void CancelAllNotifications();
    // The intent data of the notification the app was opened from, or none.
    [[nodiscard]] static std::optional<std::string> GetLastNotificationIntent();

    // How the app was opened (none: not from a notification).
    static void ScriptLastNotificationIntent(std::optional<std::string> intentData);

    [[nodiscard]] static std::vector<NotificationChannel> Channels();
    // The notifications not cancelled, in the order they were sent.
    [[nodiscard]] static std::vector<ScheduledNotification> Scheduled();
    // Every identifier passed to CancelNotification, in order.
    [[nodiscard]] static std::vector<int32_t> Cancellations();
    [[nodiscard]] static int32_t CancelAllCount();
    [[nodiscard]] static std::vector<JournalRecord> Journal();

    // Forgets channels, notifications, identifiers, cancellations, the scripted intent and this SDK's
    // journal records.
    static void Reset();
};

}  // namespace Sdk::Notifications
