#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneRuntime.h"
#include "framework/FrameworkRegistration.h"
#include "framework/scheduler/Scheduler.h"
#include "tests/framework/FrameworkFixture.h"

namespace SchedulerTest {

// A fresh process state with the process-wide scheduler made anew for every test. Frames may be
// long: the clock takes frame times of up to 10 seconds as they are.
class SchedulerFixture : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterFrameworkTypes();
        Engine::Time::SetMaximumDeltaTime(10.0f);
        scheduler =
            std::dynamic_pointer_cast<Modules::General::Scheduler>(Modules::General::Scheduler::Instance());
        ASSERT_NE(scheduler, nullptr);
    }

    // Runs one frame of `seconds` real time; returns its number, counted from 1 in each test.
    int Frame(double seconds) {
        ++frame;
        Engine::Time::BeginFrame(seconds);
        Engine::SceneRuntime::RunFrame();
        return frame;
    }

    std::shared_ptr<Modules::General::Scheduler> scheduler;
    int frame = 0;
};

// An action that notes the frame of every call, with one identity for all its copies.
struct Probe {
    explicit Probe(const int& frame) : frame(frame) {}
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    const int& frame;
    std::vector<int> calls;
    Engine::Action<> action{[this] { calls.push_back(frame); }};
};

}  // namespace SchedulerTest
