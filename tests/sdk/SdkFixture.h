#pragma once

#include "sdk/SdkState.h"
#include "tests/FreshStateFixture.h"

// A test of the SDK stand-ins that starts from, and leaves, the state of a new process.
using SdkFixture = TestSupport::FreshStateFixture<&Sdk::ResetState>;
