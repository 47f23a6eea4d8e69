#pragma once

#include <cstdint>
#include <string>

namespace Modules::General::Abstraction {

// The ad module a request, event or setting concerns; cross-promotion interstitials count as Interstitial.
enum class AdModule : int32_t { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4 };

// The member's name, or its number for a value that names no member.
inline std::string ToString(AdModule module) {
    switch (module) {
        case AdModule::None:
            return "None";
        case AdModule::RewardedVideo:
            return "RewardedVideo";
        case AdModule::Interstitial:
            return "Interstitial";
        case AdModule::Banner:
            return "Banner";
    }
    return std::to_string(static_cast<int32_t>(module));
}

}  // namespace Modules::General::Abstraction
