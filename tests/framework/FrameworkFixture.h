#pragma once

#include "framework/FrameworkState.h"
#include "tests/FreshStateFixture.h"

// The reset of the framework's test program: the framework's state and everything below it.
inline void ResetFrameworkForTests() {
    ResetFrameworkState();
}

// A test of the framework that starts from, and leaves, the state of a new process.
using FrameworkFixture = TestSupport::FreshStateFixture<&ResetFrameworkForTests>;
