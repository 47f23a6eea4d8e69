#pragma once

#include "gameplay/GameplayState.h"
#include "tests/FreshStateFixture.h"

// The reset of the gameplay's test program: the gameplay's state and everything below it, down to the
// engine.
inline void ResetGameplayForTests() {
    ResetGameplayState();
}

// A test of the gameplay that starts from, and leaves, the state of a new process.
using GameplayStateFixture = TestSupport::FreshStateFixture<&ResetGameplayForTests>;
