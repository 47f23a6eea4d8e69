#pragma once

// How much of the process a reset returns to a fresh start.
enum class ResetScope {
    // Everything down to the engine, as a new process has it: test fixtures and the host's restart.
    Process,
    // The game on the running engine and device: every scene object, routine, tween and sound the game
    // made goes, and the statics of the framework and the libraries above it; the engine's clocks,
    // settings and the SDK stand-ins carry on, as they do on a phone when the game restarts itself.
    Game,
};

// Returns the framework's process-wide state to a fresh start: the Services container with the service
// each accessor found, the start-up queue, the singletons of every type, the scheduler, the Android
// bridge's dispatcher, class handles and callback object, the activity, reachability and popup services'
// statics, device identity, build info and the asset map. With ResetScope::Process it first resets the SDK
// stand-ins and the engine below them (Sdk::ResetState); with ResetScope::Game it first destroys the
// game's objects. Objects go before the statics, so that their hooks still find what they expect. Main
// thread, between frames only.
void ResetFrameworkState(ResetScope scope = ResetScope::Process);

namespace Modules::General {

// Statics kept once per template argument (the singletons, the Java class handles) cannot be listed in
// advance: each adds its reset here the first time it is used, and ResetFrameworkState runs them all.
class PerTypeState {
public:
    PerTypeState() = delete;

    // Adding the same function again adds nothing.
    static void AddReset(void (*reset)());
    static void ResetAll();
};

}  // namespace Modules::General
