#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Sdk::Java {

// The Android activity of the desktop device. The host tells it when the app is hidden and shown again;
// it tells the visibility listener the framework registered, on the Java thread, as a phone's activity
// does from its lifecycle callbacks. It is also the running activity object the engine's player class
// holds, with the objects its calls return, so that the app can restart itself as on a phone: an alarm
// that relaunches it, then finishing the activity and killing the process, which the host carries out.
class DesktopActivity {
public:
    static constexpr std::string_view kClassPath = "com.vellumkit.ZqActivity.ZqActivity";
    static constexpr std::string_view kSetVisibilityListener = "ZqActivitySetCallbackChangeVisibleState";
    // The engine's Java player class, whose static field holds the running activity.
    static constexpr std::string_view kPlayerClassPath = "com.creamline.engine.EnginePlayer";
    static constexpr std::string_view kCurrentActivityField = "currentActivity";

    // An alarm set with the alarm manager: when it goes off and the intent it launches.
    struct Alarm {
        int32_t type = 0;
        int64_t triggerAtMillis = 0;
        // The device's clock when the alarm was set, in the same milliseconds.
        int64_t setAtMillis = 0;
    };

    DesktopActivity() = delete;

    // Delivers OnCallback(isVisible) to the listener last registered and waits until the Java thread has
    // delivered it, as the activity's lifecycle callback returns only after its listeners ran; whatever
    // they hand to the main thread is then queued before the host's next frame. False, delivering
    // nothing, when no listener was registered. Not on the Java thread.
    static bool ChangeVisibleState(bool isVisible);

    // Makes the running activity and the objects its calls return, and scripts their answers: the package
    // manager gives the launch intent of the app's package (none for another package), the intent takes
    // its flags, a pending intent is made for it, "alarm" gives the alarm manager, which keeps the alarm
    // set with it, the system clock reads the engine's wall clock, and the process answers its id and
    // takes note of a kill of that id. Forgets an earlier alarm, finish and kill.
    static void InstallDevice(std::string_view packageName);

    // Forgets the alarm, finish and kill. Part of Sdk::ResetState.
    static void Reset();

    // The alarm set since InstallDevice, if any.
    [[nodiscard]] static std::optional<Alarm> PendingAlarm();
    [[nodiscard]] static bool Finished();
    // Whether the app asked for its own process to be killed: the host then ends the game at once.
    [[nodiscard]] static bool ProcessKilled();
};

}  // namespace Sdk::Java
