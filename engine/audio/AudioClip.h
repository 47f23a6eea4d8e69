#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

// A sound as data: its length in seconds and its format. Headless nothing is decoded; a resource file
// gives the numbers: {"type": "Engine.AudioClip", "fields": {"length": 1.2, "frequency": 44100, "channels":
// 2}}.
class AudioClip : public Object {
public:
    AudioClip() = default;

    static std::shared_ptr<AudioClip> Create(std::string name, float length, int32_t frequency = 44100,
                                             int32_t channels = 1);

    float length() const { return length_; }
    int32_t frequency() const { return frequency_; }
    int32_t channels() const { return channels_; }
    // Sample frames: the length times the frequency.
    int32_t samples() const;

private:
    friend void RegisterMediaTypes();

    float length_ = 0.0f;
    int32_t frequency_ = 44100;
    int32_t channels_ = 1;
};

}  // namespace Engine
