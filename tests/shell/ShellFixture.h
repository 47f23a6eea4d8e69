#pragma once

#include "shell/ShellState.h"
#include "tests/FreshStateFixture.h"

// The reset of the shell's test program: the shell's state and everything below it, down to the engine.
inline void ResetShellForTests() {
    ResetShellState();
}

// A test of the shell that starts from, and leaves, the state of a new process.
using ShellFixture = TestSupport::FreshStateFixture<&ResetShellForTests>;
