#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

// A parameter that a mixer exposes to code (a group's volume in decibels, say), with its value.
struct AudioMixerParameter {
    std::string name;
    float value = 0.0f;
};

// A mixer as data: headless it mixes nothing, but its exposed parameters are kept and read back.
class AudioMixer : public Object {
public:
    AudioMixer() = default;

    // Adds an exposed parameter (or resets the value of one that exists).
    void ExposeParameter(std::string name, float value);
    // False when the mixer exposes no parameter of that name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    const std::vector<AudioMixerParameter>& exposedParameters() const { return exposedParameters_; }

private:
    friend void RegisterMediaTypes();

    // The parameter's position, or the count when there is none.
    size_t IndexOf(std::string_view name) const;

    std::vector<AudioMixerParameter> exposedParameters_;
};

// A group of a mixer: the name sources play through (AudioSource::outputAudioMixerGroup).
class AudioMixerGroup : public Object {
public:
    AudioMixerGroup() = default;

    const Ref<AudioMixer>& audioMixer() const { return audioMixer_; }
    void SetAudioMixer(Ref<AudioMixer> value) { audioMixer_ = std::move(value); }

private:
    friend void RegisterMediaTypes();

    Ref<AudioMixer> audioMixer_;
};

}  // namespace Engine
