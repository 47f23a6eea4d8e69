#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

namespace Modules::Notification::Obsolete {

// The older description of a notification, with the platform-side view factory that draws it.
class NotificationData : public Engine::Object {
public:
    NotificationData() = default;
    NotificationData(const NotificationData& other);

    std::optional<std::string> Key;
    std::optional<std::string> Id;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    std::optional<Engine::DateTime> FireDate;
    int32_t DaysRepeat = 0;
    std::optional<std::string> CustomViewFactoryClassName;
};

// Builds NotificationData records; the builder may go on being changed and built again.
class NotificationDataBuilder {
public:
    NotificationDataBuilder();

    NotificationDataBuilder& SetKey(std::optional<std::string> key);
    NotificationDataBuilder& SetId(std::optional<std::string> id);
    NotificationDataBuilder& SetTitle(std::optional<std::string> title);
    NotificationDataBuilder& SetDescription(std::optional<std::string> description);
    NotificationDataBuilder& SetFireDate(Engine::DateTime fireDate);
    NotificationDataBuilder& SetDaysRepeat(int32_t daysRepeat);
    NotificationDataBuilder& SetCustomViewFactoryClassName(std::optional<std::string> className);

    // A new record with the builder's values. Without a key, an id or a title (empty texts pass) it
    // throws ArgumentNullException naming the first that is missing.
    [[nodiscard]] std::shared_ptr<NotificationData> Build() const;

private:
    NotificationData data;
};

}  // namespace Modules::Notification::Obsolete
