#pragma once

#include <gtest/gtest.h>

#include "host/HostRegistration.h"
#include "tests/host/HostStateFixture.h"

namespace HostTest {

// The host's types registered, and a fresh process state around each test.
class SceneFixture : public HostStateFixture {
protected:
    void SetUp() override {
        HostStateFixture::SetUp();
        RegisterHostTypes();
    }
};

}  // namespace HostTest
