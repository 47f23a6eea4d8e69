#pragma once

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// The framework's sound service.
class ISoundManager : public virtual Engine::Object {};

}  // namespace Modules::General::Abstraction
