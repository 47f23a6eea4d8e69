/*
 * Gathers the values of a notification in one record kept inside the builder and hands out copies
 * of it. The setters store what they get unchecked and return the builder so that calls chain;
 * required fields are tested only in Build.
 */
#include "host/misc/NotificationDataBuilder.h"

#include "engine/core/Exceptions.h"

namespace Modules::Notification::Obsolete {

// The base is built afresh and the fields are copied by hand. Build relies on this constructor, so
// a new field has to be added to this list or built records lose it.
NotificationData::NotificationData(const NotificationData& other)
    : Engine::Object(),
      Key(other.Key),
      Id(other.Id),
      Title(other.Title),
      Description(other.Description),
      FireDate(other.FireDate),
      DaysRepeat(other.DaysRepeat),
      CustomViewFactoryClassName(other.CustomViewFactoryClassName) {}

NotificationDataBuilder::NotificationDataBuilder() {
    // A record made directly starts at 0, one from the builder at 1.
    data.DaysRepeat = 1;
}

NotificationDataBuilder& NotificationDataBuilder::SetKey(std::optional<std::string> key) {
    data.Key = std::move(key);
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetId(std::optional<std::string> id) {
    data.Id = std::move(id);
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetTitle(std::optional<std::string> title) {
    data.Title = std::move(title);
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetDescription(std::optional<std::string> description) {
    data.Description = std::move(description);
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetFireDate(Engine::DateTime fireDate) {
    data.FireDate = fireDate;
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetDaysRepeat(int32_t daysRepeat) {
    data.DaysRepeat = daysRepeat;
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetCustomViewFactoryClassName(std::optional<std::string> className) {
    data.CustomViewFactoryClassName = std::move(className);
    return *this;
}

std::shared_ptr<NotificationData> NotificationDataBuilder::Build() const {
    if (!data.Key) {
        throw Engine::ArgumentNullException("Key");
    }
    if (!data.Id) {
        throw Engine::ArgumentNullException("Id");
    }
    if (!data.Title) {
        throw Engine::ArgumentNullException("Title");
    }
    // A copy, so later setter calls leave records already built unchanged.
    return std::make_shared<NotificationData>(data);
}

}  // namespace Modules::Notification::Obsolete
