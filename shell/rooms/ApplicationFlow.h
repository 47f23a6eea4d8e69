#pragma once

// The hard restart of the whole process, which an Android activity does for itself.
class ApplicationFlow {
public:
    ApplicationFlow() = delete;

    // Sets an alarm that launches the app again a second from now, then finishes the running activity and
    // kills the process; true once that is asked for (the process is being replaced). A failing Java call
    // throws Sdk::Java::JavaException to the caller, and the calls after it are not made.
    static bool RestartApplication();
};
