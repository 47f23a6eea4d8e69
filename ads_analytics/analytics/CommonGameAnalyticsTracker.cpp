/*
 * Keeps the session start in memory and the retention data in the preferences. Initialize
 * subscribes to the app's background changes, and each return to the foreground moves the session
 * start, which is 0 before the first return. The retention methods work from the stored first
 * launch and use an event's name as the preference key that marks it as saved.
 */
#include "ads_analytics/analytics/CommonGameAnalyticsTracker.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/runtime/Time.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "framework/prefs/CustomPrefs.h"

namespace Modules::Analytics {

using General::CustomPrefs;

namespace {

float sessionStart = 0.0f;
Engine::EventToken subscription;

}  // namespace

const std::vector<int32_t>& CommonGameAnalyticsTracker::RetentionsDays() {
    static const std::vector<int32_t> days{1, 2};
    return days;
}

float CommonGameAnalyticsTracker::sessionStartTimeInSeconds() {
    return sessionStart;
}

Engine::DateTime CommonGameAnalyticsTracker::FirstLaunchDate() {
    return CustomPrefs::GetDateTime(FirstLaunchDateKey, Engine::DateTime::MinValue());
}

void CommonGameAnalyticsTracker::SetFirstLaunchDate(Engine::DateTime value) {
    CustomPrefs::SetDateTime(FirstLaunchDateKey, value, true);
}

void CommonGameAnalyticsTracker::Initialize() {
    // The token doubles as the subscribed flag. Without this test a second call would overwrite
    // it, and the first subscription could no longer be removed.
    if (subscription) {
        return;
    }
    subscription = General::ZqApplicationStateRegister::AddOnApplicationEnteredBackground(
        Engine::Action<bool>(&ZqApplicationStateRegister_OnApplicationEnteredBackground));
}

void CommonGameAnalyticsTracker::ZqApplicationStateRegister_OnApplicationEnteredBackground(
    bool isEnteredBackground) {
    if (!isEnteredBackground) {
        sessionStart = Engine::Time::realtimeSinceStartup();
    }
}

int64_t CommonGameAnalyticsTracker::CurrentRetentionDay() {
    const Engine::DateTime firstLaunch = FirstLaunchDate();
    if (firstLaunch == Engine::DateTime::MinValue()) {
        return -1;
    }
    const Engine::DateTime now = Engine::DateTime::Now();
    if ((now - firstLaunch).TotalHours() < FirstDayRetentionHoursOffset) {
        return -1;
    }
    // Hours count from the launch moment, days from its midnight. After a launch on Monday at
    // 22:00, Tuesday 01:00 is only 3 hours on and gives -1; Tuesday 02:00 is 26 hours after Monday
    // 00:00 and gives 1; Thursday gives 3, which is not in the list, so -1.
    const auto day = static_cast<int64_t>((now - firstLaunch.Date()).TotalDays());
    const auto& days = RetentionsDays();
    return std::find(days.begin(), days.end(), day) != days.end() ? day : -1;
}

std::string CommonGameAnalyticsTracker::RetentionEventName(int64_t day) {
    return Engine::Format::Compose(RetentionEventFormat, day);
}

bool CommonGameAnalyticsTracker::IsRetentionEventAvailable(const std::string& eventName) {
    return !CustomPrefs::GetBool(eventName);
}

void CommonGameAnalyticsTracker::SaveRetentionEvent(const std::string& eventName) {
    CustomPrefs::SetBool(eventName, true, false);
}

void CommonGameAnalyticsTracker::TrySendRetentionEvent() {}

void CommonGameAnalyticsTracker::Reset() {
    if (subscription) {
        General::ZqApplicationStateRegister::RemoveOnApplicationEnteredBackground(subscription);
    }
    // The cleared token lets Initialize subscribe again.
    subscription = {};
    sessionStart = 0.0f;
}

}  // namespace Modules::Analytics
