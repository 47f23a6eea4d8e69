#pragma once

#include "engine/core/TypeInfo.h"

namespace Modules::General {

// Marks an A/B data class that the A/B-test service must provide.
class RequiredAbData : public Engine::Attribute {};

}  // namespace Modules::General
