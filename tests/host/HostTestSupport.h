#pragma once

#include <gtest/gtest.h>

#include "engine/scene/SceneRuntime.h"
#include "host/HostRegistration.h"
#include "host/HostState.h"

namespace HostTest {

// A fresh scene runtime and host state around each test.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterHostTypes();
        Engine::SceneRuntime::Reset();
        ResetHostState();
    }
    void TearDown() override {
        ResetHostState();
        Engine::SceneRuntime::Reset();
    }
};

}  // namespace HostTest
