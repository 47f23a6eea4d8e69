/*
 * Draws random values while holding back the latest ones. Each pick enters a queue of recent
 * values, and the oldest leaves once the queue exceeds stackSize and can be drawn again.
 */
#include "framework/math/StackRandomizer.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/math/VectorInt.h"

namespace Modules::General {

StackRandomizer::StackRandomizer(int32_t count, int32_t stackSize) : StackRandomizer(0, count, stackSize) {}

// The cap keeps at least one candidate for a positive count: with 3 values and a stackSize of 3,
// two are held back, so from the third pick on the order repeats.
StackRandomizer::StackRandomizer(int32_t startValue, int32_t count, int32_t stackSize)
    : stackSize(stackSize < count ? stackSize : count - 1) {
    for (int32_t i = 0; i < count; ++i) {
        objects.push_back(Engine::WrappingInt32::Add(startValue, i));
    }
}

int32_t StackRandomizer::GetRandomIndex() {
    copyArray.clear();
    for (const int32_t value : objects) {
        if (std::ranges::find(stack, value) == stack.end()) {
            copyArray.push_back(value);
        }
    }
    if (copyArray.empty()) {
        throw Engine::InvalidOperationException("StackRandomizer has no value to pick from.");
    }
    const int32_t picked =
        copyArray[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(copyArray.size())))];
    stack.push_back(picked);
    // With a stackSize of 0 the new pick is dropped at once, so nothing is held back.
    if (static_cast<int64_t>(stack.size()) > stackSize) {
        stack.erase(stack.begin());
    }
    return picked;
}

}  // namespace Modules::General
