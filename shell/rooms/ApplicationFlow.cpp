/*
 * Restarts the app through Java calls made in one callback given to the thread dispatcher. A
 * launch intent is wrapped in a pending intent and handed to the alarm service, and only then is
 * the activity finished and the process killed. The order matters: the alarm is held by the system
 * and outlives this process, whereas nothing here could schedule it after the kill.
 */
#include "shell/rooms/ApplicationFlow.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "framework/android/ThreadDispatcher.h"
#include "sdk/java/DesktopActivity.h"
#include "sdk/java/VirtualMachine.h"

namespace {

using Sdk::Java::JavaObject;
using Sdk::Java::VirtualMachine;

// Android's Intent.FLAG_ACTIVITY_SINGLE_TOP, PendingIntent.FLAG_UPDATE_CURRENT and AlarmManager.RTC.
constexpr int32_t kSingleTopFlag = 0x20000000;
constexpr int32_t kUpdateCurrentFlag = 0x8000000;
// This alarm type counts in wall-clock milliseconds, so the trigger time must be built from
// currentTimeMillis and not from a time since boot.
constexpr int32_t kRealTimeClockAlarm = 1;
constexpr int64_t kRelaunchDelayMillis = 1000;

}  // namespace

bool ApplicationFlow::RestartApplication() {
    return Modules::General::ThreadDispatcher::CheckThreadAttach([] {
        const JavaObject activity =
            VirtualMachine::FindClass(std::string(Sdk::Java::DesktopActivity::kPlayerClassPath))
                .GetStatic<JavaObject>(Sdk::Java::DesktopActivity::kCurrentActivityField);
        const JavaObject intent =
            activity.Call<JavaObject>("getPackageManager")
                .Call<JavaObject>("getLaunchIntentForPackage", {Engine::Application::identifier()});
        intent.Call<JavaObject>("setFlags", {kSingleTopFlag});
        const JavaObject pending =
            VirtualMachine::FindClass("android.app.PendingIntent")
                .CallStatic<JavaObject>("getActivity", {activity, int32_t{0}, intent, kUpdateCurrentFlag});
        const JavaObject alarm = activity.Call<JavaObject>("getSystemService", {"alarm"});
        const int64_t now =
            VirtualMachine::FindClass("java.lang.System").CallStatic<int64_t>("currentTimeMillis");
        // With now at 5000 the trigger time is 6000, which leaves this process a second to die.
        alarm.Call("set", {kRealTimeClockAlarm, now + kRelaunchDelayMillis, pending});
        Engine::Log::Error("alarm_manager set time " + std::to_string(now) +
                           std::to_string(kRelaunchDelayMillis));
        activity.Call("finish");
        const auto process = VirtualMachine::FindClass("android.os.Process");
        // Killing its own pid ends the process at once, so statements after this are not normally
        // reached.
        process.CallStatic("killProcess", {process.CallStatic<int32_t>("myPid")});
        return true;
    });
}
