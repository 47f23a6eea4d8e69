#pragma once

#include <cstdint>

namespace Modules::Tessel {

// The store a build is made for.
enum class AndroidTarget : int32_t { None = 0, GooglePlay = 1, Amazon = 2, Samsung = 3, Huawei = 4 };

// The framework's static build facts.
class PlatformInfo {
public:
    static constexpr ::Modules::Tessel::AndroidTarget AndroidTarget() {
        return ::Modules::Tessel::AndroidTarget::GooglePlay;
    }
};

}  // namespace Modules::Tessel
