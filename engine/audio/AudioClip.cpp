/*
 * Builds clips from plain numbers and derives the sample count from them: 1.2 seconds at 44100 Hz
 * gives 52920 frames, with the channel count left out.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length, int32_t frequency,
                                             int32_t channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->length_ = length;
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    return clip;
}

int32_t AudioClip::samples() const {
    return static_cast<int32_t>(std::lround(static_cast<double>(length_) * frequency_));
}

}  // namespace Engine
