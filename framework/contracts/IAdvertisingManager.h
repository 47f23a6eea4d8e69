#pragma once

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// The ad manager: how the game asks for ads and learns of their results.
class IAdvertisingManager : public virtual Engine::Object {};

}  // namespace Modules::General::Abstraction
