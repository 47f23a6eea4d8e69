#pragma once

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// What the start-up code hands the ad manager: its back-ends, the player facts and the ad tuning.
class IAdvertisingManagerSettings : public virtual Engine::Object {};

}  // namespace Modules::General::Abstraction
