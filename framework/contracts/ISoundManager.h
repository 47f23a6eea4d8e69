#pragma once

#include <string>

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// The framework's sound service.
class ISoundManager : public virtual Engine::Object {
public:
    // Sound stays off while any reason holds a block; the ad manager blocks it during full-screen ads.
    virtual void SetBlocked(bool isBlocked, const std::string& reason) = 0;
};

}  // namespace Modules::General::Abstraction
