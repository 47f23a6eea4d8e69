#pragma once

#include <cstdint>
#include <vector>

namespace Modules::General {

// Random picks from a range of values that never repeat any of the last stackSize picks.
class StackRandomizer {
public:
    // The values 0 .. count - 1.
    StackRandomizer(int32_t count, int32_t stackSize);
    // The values startValue .. startValue + count - 1. A stackSize of count or more becomes count - 1.
    StackRandomizer(int32_t startValue, int32_t count, int32_t stackSize);

    // A value picked uniformly (the engine's seeded generator) among those not in the recent picks.
    // Throws InvalidOperationException when there is nothing to pick from.
    int32_t GetRandomIndex();

private:
    int32_t stackSize;
    std::vector<int32_t> objects;
    // The most recent picks, oldest first.
    std::vector<int32_t> stack;
    // Scratch list of the current candidates.
    std::vector<int32_t> copyArray;
};

}  // namespace Modules::General
