/*
 * Stores exposed parameters as a list of name and value pairs. Each access goes through IndexOf,
 * whose result equals the list's size when the name is missing.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace Engine {

void AudioMixer::ExposeParameter(std::string name, float value) {
    // SetFloat only views the name, so it is still intact to be moved into a new entry.
    if (!SetFloat(name, value)) {
        exposedParameters_.push_back({std::move(name), value});
    }
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const size_t index = IndexOf(name);
    if (index < exposedParameters_.size()) {
        exposedParameters_[index].value = value;
    }
    return index < exposedParameters_.size();
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const size_t index = IndexOf(name);
    // For an unknown name the caller's value stays untouched.
    if (index < exposedParameters_.size()) {
        value = exposedParameters_[index].value;
    }
    return index < exposedParameters_.size();
}

size_t AudioMixer::IndexOf(std::string_view name) const {
    const auto found = std::find_if(exposedParameters_.begin(), exposedParameters_.end(),
                                    [name](const AudioMixerParameter& p) { return p.name == name; });
    return static_cast<size_t>(found - exposedParameters_.begin());
}

}  // namespace Engine
