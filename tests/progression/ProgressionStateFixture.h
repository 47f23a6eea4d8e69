#pragma once

#include "progression/ProgressionState.h"
#include "tests/FreshStateFixture.h"

// The reset of the progression's test program: the progression's state and everything below it, down to
// the engine.
inline void ResetProgressionForTests() {
    ResetProgressionState();
}

// A test of the progression library that starts from, and leaves, the state of a new process.
using ProgressionStateFixture = TestSupport::FreshStateFixture<&ResetProgressionForTests>;
