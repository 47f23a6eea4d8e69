/*
 * Runs the game's frames and its life cycle: booting a scene, stepping, going to the background
 * and back, and quitting. Boot comes first, since it marks the main thread and requests the scene
 * that later frames run. Both moves between background and foreground run a frame of their own,
 * and the quit flag ends the frame loops and blocks further changes of state.
 */
#include "engine/player/Player.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFile.h"
#include "engine/resources/SceneManager.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneRuntime.h"

namespace Engine {

Player::Player(PlayerSettings settings) : settings_(settings) {
    // The negated comparison also catches NaN.
    if (!(settings_.frameTime > 0.0)) {
        Log::Error("Player: the frame time must be positive; using 1/60 s.");
        settings_.frameTime = 1.0 / 60.0;
    }
}

bool Player::Boot(const std::string& sceneName) {
    MainThread::Set();
    // The name is checked and the file read up front, so that a bad first scene is reported to the host
    // at once instead of at the end of the first frame.
    const auto normalised = AssetPath::Normalise(sceneName);
    // A name that fails to normalise ends as no file and gets the same error as a missing one.
    const auto file = normalised ? AssetPath::Resolve(Resources::root() / "Scenes", *normalised + ".json")
                                 : std::nullopt;
    if (!file || !std::filesystem::is_regular_file(*file)) {
        Log::Error("Player: there is no scene '" + sceneName + "' under " + (Resources::root() / "Scenes").string());
        return false;
    }
    // The parsed result is dropped; only success matters here, as the load is requested by name
    // below.
    if (!SceneFile::Parse(*file, Resources::DisplayPath(*file))) {
        return false;
    }
    SceneManager::LoadScene(sceneName, LoadSceneMode::Single);
    return true;
}

void Player::RunFrame() {
    double delta = settings_.frameTime;
    if (settings_.realTime) {
        // Pace to the frame time, then advance by what really passed.
        const double now = Time::realtimeSinceStartupAsDouble();
        // A negative start means no frame has run in real time yet, so the first one advances by
        // the plain frame time.
        if (lastFrameStart_ >= 0.0) {
            // With a frame time of 16.7 ms and 10 ms gone, it sleeps 6.7 ms; with 25 ms gone it
            // does not sleep and the frame advances by 25 ms.
            const double wait = settings_.frameTime - (now - lastFrameStart_);
            if (wait > 0.0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
            // Read again because a sleep can last longer than asked.
            delta = Time::realtimeSinceStartupAsDouble() - lastFrameStart_;
        }
        lastFrameStart_ = Time::realtimeSinceStartupAsDouble();
    }
    Input::BeginFrame();
    Time::BeginFrame(delta);
    MainThreadQueue::Drain();
    SceneRuntime::RunFrame();
    ++framesRun_;
}

void Player::RunFrames(int64_t count) {
    // The flag is tested before each frame, so a quit raised inside a frame lets that frame finish
    // and stops the next.
    for (int64_t i = 0; i < count && !quit_; ++i) {
        RunFrame();
    }
}

// Tests before each frame and once more after the last, so a predicate that already holds costs no
// frame and a limit of 0 still tests it once.
bool Player::RunUntil(const std::function<bool()>& done, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames && !quit_; ++i) {
        if (done()) {
            return true;
        }
        RunFrame();
    }
    return done();
}

void Player::EnterBackground() {
    if (inBackground_ || quit_) {
        return;
    }
    // Set before the notifications, so a handler that calls this again returns at once.
    inBackground_ = true;
    Application::SetFocused(false);
    SceneRuntime::SendApplicationFocus(false);
    visibilityChanged_.Invoke(false);
    SceneRuntime::SendApplicationPause(true);
    RunFrame();
    PlayerPrefs::Save();
    // The app may be suspended or ended now: what it saved must be on disk, even during its start.
    PlayerPrefs::EndStartUp();
}

void Player::ReturnToForeground() {
    if (!inBackground_ || quit_) {
        return;
    }
    inBackground_ = false;
    visibilityChanged_.Invoke(true);
    SceneRuntime::SendApplicationPause(false);
    Application::SetFocused(true);
    SceneRuntime::SendApplicationFocus(true);
    RunFrame();
}

// The flag goes up first, so a handler that quits again does nothing. Saving comes after the
// notifications, so preferences written by their handlers are included.
void Player::Quit() {
    if (quit_) {
        return;
    }
    quit_ = true;
    SceneRuntime::SendApplicationQuit();
    Application::RaiseQuitting();
    PlayerPrefs::Save();
    PlayerPrefs::EndStartUp();
}

}  // namespace Engine
