#pragma once

#include <gtest/gtest.h>

namespace TestSupport {

// Every test starts from the process state a new process has and leaves that state behind, so that no
// test sees what another one did: Reset is the reset of the library the test program checks, which resets
// the libraries below it (Engine::ResetState, Sdk::ResetState, ResetFrameworkState, ...). Fixtures derive
// from it and call its SetUp first and its TearDown last.
template <void (*Reset)()>
class FreshStateFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
};

}  // namespace TestSupport
