/*
 * Holds the master volume and the pause flag in one function-local static, so they belong to no
 * particular listener. Reset overwrites both with the defaults declared in ListenerState.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace Engine {

namespace {

struct ListenerState {
    float volume = 1.0f;
    bool pause = false;
};

ListenerState& State() {
    static ListenerState state;
    return state;
}

}  // namespace

float AudioListener::volume() {
    return State().volume;
}

void AudioListener::SetVolume(float value) {
    State().volume = std::clamp(value, 0.0f, 1.0f);
}

bool AudioListener::pause() {
    return State().pause;
}

void AudioListener::SetPause(bool value) {
    State().pause = value;
}

void AudioListener::Reset() {
    State() = ListenerState{};
}

}  // namespace Engine
