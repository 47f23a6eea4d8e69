#pragma once

#include "engine/EngineState.h"
#include "tests/FreshStateFixture.h"

// A test of the engine that starts from, and leaves, the engine state of a new process.
using EngineFixture = TestSupport::FreshStateFixture<&Engine::ResetState>;
