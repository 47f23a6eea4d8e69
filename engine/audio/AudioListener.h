#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {

// The ears of the scene. Its settings are global: the master volume (0..1) and a pause that holds every
// audio source where it is.
class AudioListener : public Behaviour {
public:
    AudioListener() = default;

    static float volume();
    // Clamped to 0..1.
    static void SetVolume(float value);
    static bool pause();
    static void SetPause(bool value);
    // Full volume, not paused: the state at start-up.
    static void Reset();
};

}  // namespace Engine
