/*
 * Carries one notification's texts, fire date, show count and intent data as a plain value that is
 * copied and compared field by field.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace Modules::General::Abstraction {

// The framework's contract record of a notification. The constructor takes its values in another
// order than the fields are declared in.
struct NotificationData {
    std::optional<std::string> notificationId;
    std::optional<std::string> notificationTitle;
    std::optional<std::string> notificationText;
    Engine::DateTime fireDate;
    int32_t notificationShowCount = 0;
    std::optional<std::string> intentData;

    NotificationData() = default;
    // The text comes second and the title fifth, and both have the same type, so swapped arguments
    // compile without a word. Check the order at each call.
    NotificationData(std::optional<std::string> notificationId, std::optional<std::string> notificationText,
                     Engine::DateTime fireDate, int32_t notificationShowCount,
                     std::optional<std::string> notificationTitle, std::optional<std::string> intentData)
        : notificationId(std::move(notificationId)),
          notificationTitle(std::move(notificationTitle)),
          notificationText(std::move(notificationText)),
          fireDate(fireDate),
          notificationShowCount(notificationShowCount),
          intentData(std::move(intentData)) {}

    // An absent text equals another absent one but not an empty one.
    bool operator==(const NotificationData&) const = default;
};

}  // namespace Modules::General::Abstraction
