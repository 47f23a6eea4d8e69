#pragma once

#include <cstdint>

namespace Modules::Tessel::Ioc {

// How long a built service is kept: for the container, for one scope, or not at all.
enum class ServiceLifetime : int32_t { Singleton = 0, Scoped = 1, Transient = 2 };

}  // namespace Modules::Tessel::Ioc
