#pragma once

#include <cstdint>

// The render and physics layer of everything the nozzle's downward ray looks for.
inline constexpr int32_t kGameplayLayer = 8;

// Registers the belt's types (shapes' helpers, the generator, the conveyor) and names the "Gameplay"
// layer. Idempotent.
void RegisterBeltTypes();
