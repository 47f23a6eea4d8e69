#pragma once

#include "framework/android/ThreadDispatcher.h"
#include "sdk/java/VirtualMachine.h"
#include "tests/framework/SchedulerTestSupport.h"

namespace JavaBridgeTest {

// The scheduler fixture with the Java VM stand-in forgotten before and after every test (everything
// unscripted answers its type's default) and the thread dispatcher made on the main thread.
class JavaBridgeFixture : public SchedulerTest::SchedulerFixture {
protected:
    void SetUp() override {
        SchedulerFixture::SetUp();
        Sdk::Java::VirtualMachine::Reset();
        Modules::General::ThreadDispatcher::Initialize();
    }
    void TearDown() override {
        Sdk::Java::VirtualMachine::Reset();
        SchedulerFixture::TearDown();
    }

    using SchedulerFixture::Frame;
    // One frame of a sixtieth of a second.
    int Frame() { return SchedulerFixture::Frame(1.0 / 60.0); }
};

}  // namespace JavaBridgeTest
