#pragma once

#include <cstdint>

namespace Modules::General::ServicesInitialization {

// How the start of a service (or of one back-end of a manager) ended. Warning lets the start-up go on,
// Failed stops it.
enum class InitializationStatus : int32_t { None = 0, Success = 1, Failed = 2, Warning = 3 };

}  // namespace Modules::General::ServicesInitialization
