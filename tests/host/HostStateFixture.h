#pragma once

#include "host/HostState.h"
#include "tests/FreshStateFixture.h"

// The reset of the host's test program: the host's state and everything below it, down to the engine.
inline void ResetHostForTests() {
    ResetHostState();
}

// A test of the host library that starts from, and leaves, the state of a new process.
using HostStateFixture = TestSupport::FreshStateFixture<&ResetHostForTests>;
