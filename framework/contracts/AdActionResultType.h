#pragma once

#include <cstdint>
#include <string>

namespace Modules::General::Abstraction {

// The answer every ad callback and every ad manager event receives.
enum class AdActionResultType : int32_t {
    Error = 0,
    Success = 1,
    Skip = 2,
    NoInternet = 3,
    NotAvailable = 4
};

// The member's name, or its number for a value that names no member.
inline std::string ToString(AdActionResultType result) {
    switch (result) {
        case AdActionResultType::Error:
            return "Error";
        case AdActionResultType::Success:
            return "Success";
        case AdActionResultType::Skip:
            return "Skip";
        case AdActionResultType::NoInternet:
            return "NoInternet";
        case AdActionResultType::NotAvailable:
            return "NotAvailable";
    }
    return std::to_string(static_cast<int32_t>(result));
}

}  // namespace Modules::General::Abstraction
