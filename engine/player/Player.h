#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Engine {

struct PlayerSettings {
    // The length of one frame in seconds when frames run on fixed time (headless runs and tests).
    double frameTime = 1.0 / 60.0;
    // Frames advance by the wall clock instead, paced to `frameTime`.
    bool realTime = false;
};

// Drives frames the way an engine's player loop does. One frame: input, then time, then the work other
// threads handed to the main thread, then the scene pass (starts, updates, routines, late updates,
// end-of-frame routines, deferred destructions). It also delivers going to the background and coming
// back, and quitting, with the preferences store flushed where a phone would lose the process.
class Player {
public:
    explicit Player(PlayerSettings settings = {});

    // Marks the calling thread as the main thread and loads the first scene (single mode); the scene's
    // objects wake at the end of the first frame, as an engine's first scene does. False when the scene
    // cannot be read.
    bool Boot(const std::string& sceneName);

    void RunFrame();
    void RunFrames(int64_t count);
    // Runs frames until the predicate holds or `maxFrames` ran; true when it held.
    bool RunUntil(const std::function<bool()>& done, int64_t maxFrames);

    // The app goes to the background: focus lost, pause and the visibility report, then one more frame so
    // that every handler of the report has run on the main thread, then the preferences store is flushed.
    void EnterBackground();
    // The app comes back: visibility report, pause ended, focus regained, and one frame.
    void ReturnToForeground();
    bool inBackground() const { return inBackground_; }

    // Quit notifications to every behaviour and to the quitting event, then the flush.
    void Quit();

    int64_t framesRun() const { return framesRun_; }
    const PlayerSettings& settings() const { return settings_; }

    // Raised with false when the app goes to the background and true when it comes back, before the
    // behaviours' pause notifications. The platform's visibility reports (the Java side) listen here.
    Event<bool>& visibilityChanged() { return visibilityChanged_; }

private:
    PlayerSettings settings_;
    int64_t framesRun_ = 0;
    bool inBackground_ = false;
    bool quit_ = false;
    double lastFrameStart_ = -1.0;
    Event<bool> visibilityChanged_;
};

}  // namespace Engine
