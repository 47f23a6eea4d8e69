#pragma once

#include "framework/android/ThreadDispatcher.h"
#include "sdk/java/VirtualMachine.h"
#include "tests/framework/SchedulerTestSupport.h"

namespace JavaBridgeTest {

// The scheduler fixture (whose fresh process state forgets the Java VM stand-in, so that everything
// unscripted answers its type's default) with the thread dispatcher made on the main thread.
class JavaBridgeFixture : public SchedulerTest::SchedulerFixture {
protected:
    void SetUp() override {
        SchedulerFixture::SetUp();
        Modules::General::ThreadDispatcher::Initialize();
    }

    using SchedulerFixture::Frame;
    // One frame of a sixtieth of a second.
    int Frame() { return SchedulerFixture::Frame(1.0 / 60.0); }
};

}  // namespace JavaBridgeTest
