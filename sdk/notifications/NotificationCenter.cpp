/*
 * Keeps an in-memory notification centre for the process: the static methods work on one shared
 * State behind a mutex. The calls an app makes also append a journal record, while the scripting
 * and reading methods do not. A channel has to be registered before SendNotification accepts its
 * id; the notification then stays in the scheduled list until it is cancelled or Reset runs.
 * Readers get copies, so a result does not follow later changes.
 */
#include "sdk/notifications/NotificationCenter.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Exceptions.h"

namespace Sdk::Notifications {

namespace {

// The mutex guards the other fields. lastId is the identifier handed out last, with 0 meaning none
// yet, so the first notification gets 1.
struct State {
    std::mutex mutex;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    std::vector<int32_t> cancellations;
    int32_t cancelAllCount = 0;
    int32_t lastId = 0;
    std::optional<std::string> lastIntent;
};

// A function-local static is built on first use, and the language makes that first use
// thread-safe, so no static initialisation order matters.
State& TheState() {
    static State state;
    return state;
}

void Record(std::string_view call, Engine::Json args = Engine::Json::object()) {
    Sdk::Journal::Append(NotificationCenter::kJournalName, call, std::move(args));
}

}  // namespace

void NotificationCenter::RegisterNotificationChannel(const NotificationChannel& channel) {
    Record("RegisterNotificationChannel",
           {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"importance", static_cast<int32_t>(channel.importance)}});
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Replacing in place keeps ids unique and leaves the channel at its old position in
    // Channels().
    const auto found = std::find_if(state.channels.begin(), state.channels.end(),
                                    [&channel](const NotificationChannel& held) { return held.id == channel.id; });
    if (found != state.channels.end()) {
        *found = channel;
    } else {
        state.channels.push_back(channel);
    }
}

int32_t NotificationCenter::SendNotification(const Notification& notification, const std::string& channelId) {
    State& state = TheState();
    int32_t id = 0;
    {
        std::lock_guard lock(state.mutex);
        const bool known = std::any_of(state.channels.begin(), state.channels.end(),
                                       [&channelId](const NotificationChannel& held) { return held.id == channelId; });
        // The check comes before an identifier is taken, so a refused send uses none up and leaves
        // no journal record. After sends 1 and 2, a refused one and then a good one, the good one
        // gets 3.
        if (!known) {
            throw Engine::InvalidOperationException("No notification channel '" + channelId + "' is registered.");
        }
        id = ++state.lastId;
        state.scheduled.push_back({id, channelId, notification});
    }
    // Journaled after the lock is released; the record needs the identifier assigned above.
    Record("SendNotification", {{"id", id},
                                {"channel", channelId},
                                {"title", notification.title},
                                {"text", notification.text},
                                {"fireTime", notification.fireTime.Ticks()},
                                {"intentData", notification.intentData}});
    return id;
}

void NotificationCenter::CancelNotification(int32_t id) {
    Record("CancelNotification", {{"id", id}});
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Kept even when no scheduled notification matches, and repeated ids are kept as well, so this
    // is a history of calls and not of removals.
    state.cancellations.push_back(id);
    std::erase_if(state.scheduled, [id](const ScheduledNotification& held) { return held.id == id; });
}

void NotificationCenter::CancelAllNotifications() {
    Record("CancelAllNotifications");
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Only the call is counted; the identifiers it removes are not added to cancellations.
    ++state.cancelAllCount;
    state.scheduled.clear();
}

std::optional<std::string> NotificationCenter::GetLastNotificationIntent() {
    Record("GetLastNotificationIntent");
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Reading does not use the intent up: the same answer comes back until another is scripted or
    // Reset runs.
    return state.lastIntent;
}

void NotificationCenter::ScriptLastNotificationIntent(std::optional<std::string> intentData) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.lastIntent = std::move(intentData);
}

std::vector<NotificationChannel> NotificationCenter::Channels() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.channels;
}

std::vector<ScheduledNotification> NotificationCenter::Scheduled() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.scheduled;
}

std::vector<int32_t> NotificationCenter::Cancellations() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.cancellations;
}

int32_t NotificationCenter::CancelAllCount() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.cancelAllCount;
}

std::vector<JournalRecord> NotificationCenter::Journal() {
    return Sdk::Journal::Records(kJournalName);
}

void NotificationCenter::Reset() {
    {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        state.channels.clear();
        state.scheduled.clear();
        state.cancellations.clear();
        state.cancelAllCount = 0;
        // Numbering starts at 1 again, so an identifier kept from before a Reset can come to mean
        // a new notification.
        state.lastId = 0;
        state.lastIntent.reset();
    }
    Sdk::Journal::Forget(kJournalName);
}

}  // namespace Sdk::Notifications
