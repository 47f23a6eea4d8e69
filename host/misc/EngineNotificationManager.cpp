/*
 * Turns the program's notification calls into calls on the platform's notification centre and
 * keeps no state of its own. The channel has to be registered before anything is scheduled,
 * because each notification is sent under that channel's id; Initialize does so before it runs its
 * callback. Scheduling takes the icons from the settings and returns the centre's number as text,
 * and clearing parses that text back into the number.
 */
#include "host/misc/EngineNotificationManager.h"

#include "engine/core/Format.h"
#include "host/misc/EngineNotificationSettings.h"
#include "sdk/notifications/NotificationCenter.h"

namespace Modules::Notification {

namespace Centre = Sdk::Notifications;

// The callback runs inside this call, after the channel is registered, so it can schedule
// notifications at once.
void EngineNotificationManager::Initialize(Engine::Action<> onCompleteCallback) {
    RegisterNotificationChannel();
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

// The settings instance is requested and then dropped: the channel is built from compile-time
// constants, so no value stored in the asset changes it.
void EngineNotificationManager::RegisterNotificationChannel() {
    (void)EngineNotificationSettings::Instance();
    Centre::NotificationChannel channel;
    channel.id = std::string(EngineNotificationSettings::NotificationChannelId);
    channel.name = std::string(EngineNotificationSettings::NotificationChannelName);
    channel.description = std::string(EngineNotificationSettings::NotificationChannelDescription);
    channel.importance = Centre::Importance::Default;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.vibrationPattern = {};
    channel.lockScreenVisibility = Centre::LockScreenVisibility::Private;
    Centre::NotificationCenter::RegisterNotificationChannel(channel);
}

std::string EngineNotificationManager::ScheduleLocalNotification(const std::string& notificationId,
                                                                 const std::string& title, const std::string& text,
                                                                 Engine::DateTime fireDate,
                                                                 const std::string& intentData) {
    const auto settings = EngineNotificationSettings::Instance();
    Centre::Notification notification;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = settings->SmallIconName();
    notification.fireTime = fireDate;
    notification.largeIcon = settings->LargeIconName();
    notification.intentData = intentData;
    // Sent under the same id constant that the channel was registered with. If the centre returns
    // 7, the caller gets "7", and ClearNotification parses that back to 7.
    const int32_t id = Centre::NotificationCenter::SendNotification(
        notification, std::string(EngineNotificationSettings::NotificationChannelId));
    return std::to_string(id);
}

void EngineNotificationManager::ClearNotification(const std::optional<std::string>& identifier) {
    if (!identifier) {
        return;
    }
    // The condition tests whether a number was parsed, not its value, so "0" is cancelled like any
    // other id.
    if (const auto id = Engine::Format::ParseInt(*identifier)) {
        Centre::NotificationCenter::CancelNotification(*id);
    }
}

void EngineNotificationManager::ClearAllNotifications() {
    Centre::NotificationCenter::CancelAllNotifications();
}

std::optional<std::string> EngineNotificationManager::GetLastNotificationIntent() {
    return Centre::NotificationCenter::GetLastNotificationIntent();
}

}  // namespace Modules::Notification
