#pragma once

// The hard restart of the whole process, which only an Android activity can do for itself.
class ApplicationFlow {
public:
    ApplicationFlow() = delete;

    // True when the process is being replaced by a fresh one. The Java bridge of this platform reaches
    // static Java classes only, never the running activity's objects, so the process cannot relaunch
    // itself: this logs why and gives false, and the caller restarts the game without a new process.
    static bool RestartApplication();
};
