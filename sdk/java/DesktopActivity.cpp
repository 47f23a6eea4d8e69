/*
 * Plays the part of an Android device for the app's restart sequence by scripting answers on the
 * virtual machine. InstallDevice clears the recorded state, creates the Java objects and registers
 * an answer for each call the sequence makes. The answers for setting an alarm, finishing and
 * killing the process write to one shared DeviceState, which the query methods read back.
 * ChangeVisibleState is separate: it posts to the registered listener and touches none of that
 * state.
 */
#include "sdk/java/DesktopActivity.h"

#include <mutex>
#include <string>

#include "engine/core/Clock.h"
#include "sdk/java/VirtualMachine.h"

namespace Sdk::Java {
namespace {

constexpr std::string_view kPackageManager = "android.content.pm.PackageManager";
constexpr std::string_view kIntent = "android.content.Intent";
constexpr std::string_view kPendingIntent = "android.app.PendingIntent";
constexpr std::string_view kAlarmManager = "android.app.AlarmManager";
constexpr std::string_view kSystem = "java.lang.System";
constexpr std::string_view kProcess = "android.os.Process";
// The id the desktop's app process has on the device.
constexpr int32_t kPid = 4242;

// Written by the device's answers on the calling thread, read by the host on the main thread.
struct DeviceState {
    std::mutex mutex;
    std::optional<DesktopActivity::Alarm> alarm;
    bool finished = false;
    bool killed = false;
};

DeviceState& TheDevice() {
    static DeviceState state;
    return state;
}

// Runs `use` on the device's state under its lock.
template <class F>
auto WithDevice(F use) {
    DeviceState& state = TheDevice();
    std::lock_guard lock(state.mutex);
    // The plain auto return type makes the result a copy, taken while the lock is still held. The
    // mutex is not recursive, so `use` must not call WithDevice or anything that does.
    return use(state);
}

// Milliseconds since 1970-01-01 UTC on the engine's wall clock.
int64_t NowMillis() {
    constexpr int64_t kTicksPerMillisecond = 10'000;
    constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // Ticks are 100 ns long, hence 10,000 to the millisecond. A clock 25,000 ticks past the Unix
    // epoch gives 2, as the division drops the remainder.
    return (Engine::Clock::UtcNow().Ticks() - kUnixEpochTicks) / kTicksPerMillisecond;
}

// The boxed type must match T exactly, with no widening: asking for int64_t when the caller passed
// an int32_t throws, just as a missing argument does. The caller sees either case as a Java
// exception naming the method and the index.
template <class T>
T ArgumentAt(const JavaArguments& arguments, size_t index, std::string_view method) {
    if (index < arguments.size()) {
        if (const T* value = arguments[index].Get<T>()) {
            return *value;
        }
    }
    throw JavaException(
        "java.lang.IllegalArgumentException",
        std::string(method) + ": argument " + std::to_string(index) + " is missing or of another type");
}

}  // namespace

bool DesktopActivity::ChangeVisibleState(bool isVisible) {
    // When the post is refused there is nothing to wait for, so this returns before the wait.
    if (!VirtualMachine::TryPostCallback(kClassPath, kSetVisibilityListener, 0, {isVisible})) {
        return false;
    }
    VirtualMachine::WaitForCallbacks();
    return true;
}

void DesktopActivity::Reset() {
    // All three are cleared under a single lock, so a reader on another thread cannot see a new
    // alarm state beside an old kill.
    WithDevice([](DeviceState& device) {
        device.alarm.reset();
        device.finished = false;
        device.killed = false;
    });
}

void DesktopActivity::InstallDevice(std::string_view packageName) {
    // Clears the state before any answer is scripted, so nothing recorded for an earlier device
    // shows through.
    Reset();
    const JavaObject activity = VirtualMachine::NewObject(std::string(kClassPath));
    const JavaObject packageManager = VirtualMachine::NewObject(std::string(kPackageManager));
    const JavaObject intent = VirtualMachine::NewObject(std::string(kIntent));
    const JavaObject pending = VirtualMachine::NewObject(std::string(kPendingIntent));
    const JavaObject alarmManager = VirtualMachine::NewObject(std::string(kAlarmManager));

    VirtualMachine::ScriptField(kPlayerClassPath, kCurrentActivityField, activity);
    VirtualMachine::Script(kClassPath, "getPackageManager", Answer::Returns(packageManager));
    // The closure keeps its own copy of the package name, since it runs later, when the characters
    // behind the caller's view may be gone.
    VirtualMachine::Script(
        kPackageManager, "getLaunchIntentForPackage",
        Answer::Runs([intent, package = std::string(packageName)](const JavaArguments& args) {
            const JavaString asked = ArgumentAt<JavaString>(args, 0, "getLaunchIntentForPackage");
            // A null name compares unequal to the package, so it too yields a null object and not
            // an exception.
            return asked == package ? JavaValue(intent) : JavaValue(JavaObject());
        }));
    VirtualMachine::Script(kIntent, "setFlags", Answer::Returns(intent));
    // The same pending intent is returned whatever the arguments are; they are not examined.
    VirtualMachine::Script(kPendingIntent, "getActivity", Answer::Returns(pending));
    VirtualMachine::Script(kClassPath, "getSystemService",
                           Answer::Runs([alarmManager](const JavaArguments& args) {
                               const JavaString name = ArgumentAt<JavaString>(args, 0, "getSystemService");
                               return name == "alarm" ? JavaValue(alarmManager) : JavaValue(JavaObject());
                           }));
    // Computed on each call, so the app sees time advance; a fixed answer would freeze it at
    // installation.
    VirtualMachine::Script(kSystem, "currentTimeMillis",
                           Answer::Runs([](const JavaArguments&) { return JavaValue(NowMillis()); }));
    // Reads the type as an int and the trigger time as a long, and ignores further arguments. A
    // later call replaces the earlier alarm. NowMillis runs before the lock is taken, which keeps
    // the clock call out of the locked section.
    VirtualMachine::Script(kAlarmManager, "set", Answer::Runs([](const JavaArguments& args) {
                               const Alarm alarm{ArgumentAt<int32_t>(args, 0, "set"),
                                                 ArgumentAt<int64_t>(args, 1, "set"), NowMillis()};
                               WithDevice([&alarm](DeviceState& device) { device.alarm = alarm; });
                               return JavaValue();
                           }));
    VirtualMachine::Script(kClassPath, "finish", Answer::Runs([](const JavaArguments&) {
                               WithDevice([](DeviceState& device) { device.finished = true; });
                               return JavaValue();
                           }));
    VirtualMachine::Script(kProcess, "myPid", Answer::Returns(kPid));
    VirtualMachine::Script(kProcess, "killProcess", Answer::Runs([](const JavaArguments& args) {
                               // A kill aimed at any other id is accepted silently and leaves the
                               // flag alone.
                               if (ArgumentAt<int32_t>(args, 0, "killProcess") == kPid) {
                                   WithDevice([](DeviceState& device) { device.killed = true; });
                               }
                               return JavaValue();
                           }));
}

// Reading does not consume the alarm: it stays until it is replaced or Reset runs.
std::optional<DesktopActivity::Alarm> DesktopActivity::PendingAlarm() {
    return WithDevice([](const DeviceState& device) { return device.alarm; });
}

bool DesktopActivity::Finished() {
    return WithDevice([](const DeviceState& device) { return device.finished; });
}

bool DesktopActivity::ProcessKilled() {
    return WithDevice([](const DeviceState& device) { return device.killed; });
}

}  // namespace Sdk::Java
