/*
 * Supplies the notification channel's fixed texts and the module's adjustable settings. The
 * channel texts are compile-time constants that can be read without an instance, while the icon
 * names and switches belong to the settings object and start from the defaults below. The manager
 * builds its channel from the constants and reads the icon getters each time it schedules.
 */
#pragma once

#include <string>
#include <string_view>

#include "framework/singletons/AssetSingleton.h"

namespace Modules::Notification {

// The notification module's settings asset. Only the icon names reach the notification centre.
class EngineNotificationSettings : public Modules::General::AssetSingleton<EngineNotificationSettings> {
public:
    // Both channel registration and scheduling read this constant, so a new value changes the two
    // together.
    static constexpr std::string_view NotificationChannelId = "default_channel";
    static constexpr std::string_view NotificationChannelName = "Application Notifications";
    static constexpr std::string_view NotificationChannelDescription = "All application android notifications";

    // These members are public because type registration binds each one by member pointer.
    bool defaultEnabledNotifications = true;
    std::string smallIconName = "app_icon_small";
    std::string largeIconName = "app_icon_large";
    bool showInForeground = true;
    bool autoSendRequest = true;

    [[nodiscard]] static std::string_view ChannelId() { return NotificationChannelId; }
    [[nodiscard]] static std::string_view ChannelName() { return NotificationChannelName; }
    [[nodiscard]] static std::string_view ChannelDescription() { return NotificationChannelDescription; }
    // Returns a reference into the settings object, so it must not outlive that object.
    [[nodiscard]] const std::string& SmallIconName() const { return smallIconName; }
    [[nodiscard]] const std::string& LargeIconName() const { return largeIconName; }
    [[nodiscard]] bool ShowInForeground() const { return showInForeground; }
    [[nodiscard]] bool DefaultEnabledNotifications() const { return defaultEnabledNotifications; }
    [[nodiscard]] bool AutoSendRequest() const { return autoSendRequest; }
};

}  // namespace Modules::Notification
