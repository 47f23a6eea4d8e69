#pragma once

#include <string_view>

namespace Sdk::Java {

// The Android activity of the desktop device. The host tells it when the app is hidden and shown again;
// it tells the visibility listener the framework registered, on the Java thread, as a phone's activity
// does from its lifecycle callbacks.
class DesktopActivity {
public:
    static constexpr std::string_view kClassPath = "com.vellumkit.ZqActivity.ZqActivity";
    static constexpr std::string_view kSetVisibilityListener = "ZqActivitySetCallbackChangeVisibleState";

    DesktopActivity() = delete;

    // Delivers OnCallback(isVisible) to the listener last registered and waits until the Java thread has
    // delivered it, as the activity's lifecycle callback returns only after its listeners ran; whatever
    // they hand to the main thread is then queued before the host's next frame. False, delivering
    // nothing, when no listener was registered. Not on the Java thread.
    static bool ChangeVisibleState(bool isVisible);
};

}  // namespace Sdk::Java
