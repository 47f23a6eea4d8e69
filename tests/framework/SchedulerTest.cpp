/*
 * Drives the scheduler frame by frame and checks in which frames its tasks call their actions. Two
 * tests update a bare SchedulerTask by hand; the others use the fixture, where Frame() advances
 * the clock and runs the scene, and a Probe notes the frame number of each call. The expected
 * lists are therefore frame numbers counted from 1, not times. Tasks added or dropped between
 * frames, or from inside a call, take effect at the next pass, so a test first sets up its tasks,
 * then runs frames, and reads the probes last.
 */
#include "framework/scheduler/Scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "framework/ioc/ServiceDescriptor.h"
#include "framework/services/Services.h"
#include "tests/framework/SchedulerTestSupport.h"

using namespace Modules::General;
using SchedulerTest::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Two separate targets let a test show that an operation on one target leaves the tasks of the
// other alone. Both are plain objects rather than scene objects, and the fixture keeps them alive
// for the whole test.
class Scheduling : public SchedulerTest::SchedulerFixture {
protected:
    std::shared_ptr<Engine::Object> owner = std::make_shared<Engine::Object>("owner");
    std::shared_ptr<Engine::Object> other = std::make_shared<Engine::Object>("other");
};

}  // namespace

TEST(SchedulerTask, FiresAtMostOncePerUpdateAndCarriesTheRemainder) {
    int calls = 0;
    SchedulerTask task(std::make_shared<Engine::Object>(), Engine::Action<>([&calls] { ++calls; }), 1.0f,
                       false, true);
    // 2.5 covers the interval of 1.0 twice, yet one update makes one call and takes off one
    // interval: 2.5 - 1.0 leaves 1.5 for later updates.
    task.CustomUpdate(2.5f);
    EXPECT_EQ(calls, 1) << "a one-shot without a scheduler still fires";
    EXPECT_FLOAT_EQ(task.Elapsed, 1.5f);

    // A paused task takes in no time at all, so the 1.0 passed here is not made up for after the
    // pause.
    task.Paused = true;
    task.CustomUpdate(1.0f);
    EXPECT_FLOAT_EQ(task.Elapsed, 1.5f);

    task.Paused = false;
    task.CustomUpdate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(calls, 1) << "a not-a-number time never fires";

    // With an interval of 0 both tasks would be due at once, so only the absent target or the
    // empty action holds them back. The ownerless task does not even gather time: its Elapsed is
    // still 0 after an update of 1.0.
    SchedulerTask ownerless(nullptr, Engine::Action<>([&calls] { ++calls; }), 0.0f, false);
    SchedulerTask actionless(std::make_shared<Engine::Object>(), Engine::Action<>(), 0.0f, false);
    ownerless.CustomUpdate(1.0f);
    actionless.CustomUpdate(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ownerless.Elapsed, 0.0f);
}

TEST(SchedulerTask, RemainingTimeIsClampedToTheInterval) {
    // The result is the interval minus the elapsed time, held between 0 and the interval of 3: an
    // elapsed time of 4 gives 0 rather than -1, and -1 gives 3 rather than 4.
    for (const auto& [elapsed, remaining] :
         {std::pair{1.0f, 2.0f}, {4.0f, 0.0f}, {-1.0f, 3.0f}, {0.0f, 3.0f}}) {
        SchedulerTask task(nullptr, Engine::Action<>(), 3.0f, false);
        task.Elapsed = elapsed;
        EXPECT_FLOAT_EQ(task.GetRemainingTime(), remaining) << "elapsed " << elapsed;
    }
}

// Steps of 0.5 against an interval of 0.75 give 0.5, then 1.0, which fires in frame 2 and leaves
// 0.25, then 0.75, which fires in frame 3 and leaves 0. The pattern repeats every three frames.
// All these values are exact in binary, so no rounding shifts a call.
TEST_F(Scheduling, ARepeatingCallFiresEachTimeItsIntervalHasAccumulated) {
    Probe probe(frame);
    scheduler->ScheduleMethod(owner, probe.action, 0.75f, false);
    for (int i = 0; i < 9; ++i) {
        Frame(0.5);
    }
    EXPECT_THAT(probe.calls, ElementsAre(2, 3, 5, 6, 8, 9));
}

TEST_F(Scheduling, ALongFrameFiresOnceAndTheRemainderFiresInTheNextFrame) {
    Probe probe(frame);
    scheduler->ScheduleMethod(owner, probe.action, 1.0f, false);
    Frame(2.5);  // 1.5 left over
    Frame(0.0);  // 0.5 left over
    // The 0.5 left over is short of the interval, so frame 3 makes no call. The next 0.5 brings it
    // to exactly 1.0, and reaching the interval is enough to fire.
    Frame(0.0);
    Frame(0.5);
    EXPECT_THAT(probe.calls, ElementsAre(1, 2, 4));
}

// The delay of 1.0 is reached in frame 2, while a delay of 0 is due at the first pass. Four frames
// run so that a one-shot that stayed in the list would show up as extra calls.
TEST_F(Scheduling, AOneShotFiresOnceWhenItsDelayHasPassed) {
    Probe now(frame), later(frame), twice(frame);
    scheduler->CallMethodWithDelay(owner, now.action, 0.0f, false);
    scheduler->CallMethodWithDelay(owner, later.action, 1.0f, true);
    // The same target and action give two separate one-shots.
    scheduler->CallMethodWithDelay(owner, twice.action, 0.0f, false);
    scheduler->CallMethodWithDelay(owner, twice.action, 0.0f, false);
    for (int i = 0; i < 4; ++i) {
        Frame(0.5);
    }
    EXPECT_THAT(now.calls, ElementsAre(1));
    EXPECT_THAT(later.calls, ElementsAre(2));
    EXPECT_THAT(twice.calls, ElementsAre(1, 1));
}

// The task belongs to a second scheduler, not to the one Instance() returns. If its removal went
// to the process-wide scheduler, the task would stay in its own list and fire again in frames 2
// and 3.
TEST_F(Scheduling, AOneShotLeavesTheSchedulerThatRanItNotTheProcessWideOne) {
    auto second = Engine::GameObject::Create("Second")->AddComponent<Scheduler>().Lock();
    Probe probe(frame);
    second->CallMethodWithDelay(owner, probe.action, 0.0f, false);
    Frame(0.1);
    Frame(0.1);
    Frame(0.1);
    EXPECT_THAT(probe.calls, ElementsAre(1));
}

TEST_F(Scheduling, OneShotsAddedFromAnotherThreadFireOnTheMainThreadAtTheNextPass) {
    Probe single(frame);
    // The join puts the add fully before the next frame. The check after it shows that adding a
    // task does not run it on the calling thread, even with a delay of 0.
    std::thread([&] { scheduler->CallMethodWithDelay(owner, single.action, 0.0f, false); }).join();
    EXPECT_THAT(single.calls, IsEmpty());
    Frame(0.1);
    EXPECT_THAT(single.calls, ElementsAre(1));

    // Adds race with the passes that merge them.
    constexpr int kCount = 300;
    std::atomic<int> added{0};
    // These two are plain variables, not atomics, because the action is expected to run on the
    // main thread alone, which is also where they are read.
    int fired = 0;
    bool allOnMain = true;
    const Engine::Action<> handOver([&] {
        ++fired;
        allOnMain = allOnMain && Engine::MainThread::IsCurrent();
    });
    std::thread worker([&] {
        for (int i = 0; i < kCount; ++i) {
            scheduler->CallMethodWithDelay(owner, handOver, 0.0f, false);
            added.fetch_add(1);
        }
    });
    // Frames keep running while the worker adds, so that adds and merges overlap. The counter goes
    // up only after an add has returned, so the loop cannot end before the last task was handed
    // in.
    while (added.load() < kCount) {
        Frame(0.01);
    }
    worker.join();
    // The last adds may have come after the final pass of the loop had merged its tasks, so one
    // more frame is needed before the count is compared.
    Frame(0.01);
    EXPECT_EQ(fired, kCount);
    EXPECT_TRUE(allOnMain);
}

// Interval 1.0 in steps of 0.5: a1 is paused at 0.5, skips frames 2 to 4, and needs just one more
// step, so it fires in frame 5. b1 fires in frame 2, is paused with nothing left over, and needs
// frames 5 and 6. a2 shares its target with a1 but is never paused, so it fires in every second
// frame.
TEST_F(Scheduling, PausingKeepsTheElapsedTimeAndTouchesOnlyTheMatchedTasks) {
    Probe a1(frame), a2(frame), b1(frame);
    scheduler->ScheduleMethod(owner, a1.action, 1.0f, false);
    scheduler->ScheduleMethod(owner, a2.action, 1.0f, false);
    scheduler->ScheduleMethod(other, b1.action, 1.0f, false);
    Frame(0.5);
    scheduler->PauseMethod(owner.get(), a1.action);
    Frame(0.5);
    scheduler->PauseAllMethodForTarget(other.get());
    Frame(0.5);
    Frame(0.5);
    scheduler->UnpauseMethod(owner.get(), a1.action);
    scheduler->UnpauseAllMethodForTarget(other.get());
    Frame(0.5);
    Frame(0.5);
    EXPECT_THAT(a1.calls, ElementsAre(5));
    EXPECT_THAT(a2.calls, ElementsAre(2, 4, 6));
    EXPECT_THAT(b1.calls, ElementsAre(2, 6));
}

TEST_F(Scheduling, UnschedulingByTargetActionOrTaskDropsTheTasksAtTheNextPass) {
    Probe kept(frame), ofOther1(frame), ofOther2(frame), byAction(frame), byTask(frame), pending(frame);
    scheduler->ScheduleMethod(owner, kept.action);
    scheduler->ScheduleMethod(other, ofOther1.action);
    scheduler->ScheduleMethod(other, ofOther2.action);
    scheduler->ScheduleMethod(owner, byAction.action);
    // After frame 1 this task has gathered 1.0 of its 2.0, so it would fire in frame 2 if the drop
    // by handle failed.
    const auto task = scheduler->CallMethodWithDelay(owner, byTask.action, 2.0f, false);
    Frame(1.0);

    scheduler->UnscheduleAllMethodForTarget(other.get());
    scheduler->UnscheduleMethod(owner.get(), byAction.action);
    scheduler->UnscheduleTask(task);
    // A task that has not reached the live list yet is dropped as well.
    scheduler->CallMethodWithDelay(owner, pending.action, 0.0f, false);
    scheduler->UnscheduleMethod(owner.get(), pending.action);
    Frame(1.0);
    Frame(1.0);

    EXPECT_THAT(kept.calls, ElementsAre(1, 2, 3));
    EXPECT_THAT(ofOther1.calls, ElementsAre(1));
    EXPECT_THAT(ofOther2.calls, ElementsAre(1));
    EXPECT_THAT(byAction.calls, ElementsAre(1));
    EXPECT_THAT(byTask.calls, IsEmpty());
    EXPECT_THAT(pending.calls, IsEmpty());
}

TEST_F(Scheduling, ScheduleMethodRetimesTheTasksThatExistInsteadOfAddingOne) {
    Probe repeating(frame), oneShot(frame), dropped(frame);
    scheduler->ScheduleMethod(owner, repeating.action, 1.0f, false);
    scheduler->CallMethodWithDelay(owner, oneShot.action, 5.0f, false);
    scheduler->ScheduleMethod(owner, dropped.action);
    Frame(0.5);
    // Retiming also starts the elapsed time again. Had the 0.5 from frame 1 been kept, the new
    // interval of 2.0 would be reached in frame 4; from zero it takes frames 2 to 5.
    scheduler->ScheduleMethod(owner, repeating.action, 2.0f, false);
    scheduler->ScheduleMethod(owner, oneShot.action, 0.5f, false);
    // Retiming after a drop in the same frame only retimes the task that is about to leave.
    scheduler->UnscheduleMethod(owner.get(), dropped.action);
    scheduler->ScheduleMethod(owner, dropped.action, 0.5f, false);
    for (int i = 0; i < 5; ++i) {
        Frame(0.5);
    }
    EXPECT_THAT(repeating.calls, ElementsAre(5));
    EXPECT_THAT(oneShot.calls, ElementsAre(2)) << "a retimed one-shot stays a one-shot";
    EXPECT_THAT(dropped.calls, ElementsAre(1));
}

TEST_F(Scheduling, CallsMayDropAndAddTasksWhileTheListRuns) {
    Probe later(frame), added(frame);
    int firstCalls = 0;
    // The action has to name itself in order to drop itself, so the variable is declared first and
    // captured by reference. By the time a frame calls it, it holds the assigned action.
    Engine::Action<> first;
    first = Engine::Action<>([&] {
        ++firstCalls;
        scheduler->UnscheduleMethod(owner.get(), first);
        scheduler->UnscheduleMethod(owner.get(), later.action);
        scheduler->ScheduleMethod(owner, added.action);
    });
    scheduler->ScheduleMethod(owner, first);
    scheduler->ScheduleMethod(owner, later.action);
    Frame(0.1);
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_THAT(later.calls, ElementsAre(1)) << "a task dropped during the pass still runs in it";
    EXPECT_THAT(added.calls, ElementsAre(2, 3)) << "a task added during the pass first runs in the next one";
}

TEST_F(Scheduling, AnAbsentTargetNeverFiresWhileADestroyedSceneObjectKeepsFiring) {
    Probe ownerless(frame), destroyedOwner(frame);
    scheduler->ScheduleMethod(nullptr, ownerless.action);
    scheduler->CallMethodWithDelay(owner, Engine::Action<>(), 0.0f, false);
    // Destroying the target is not the same as having none: the reference reads as empty
    // afterwards, but the task was given a real object and goes on firing in frames 2 and 3. Code
    // that wants its calls to end with the object must unschedule them.
    Engine::Ref<Engine::GameObject> sceneOwner = Engine::GameObject::Create("Owner");
    scheduler->ScheduleMethod(sceneOwner.Lock(), destroyedOwner.action);
    Frame(0.1);
    Engine::Destroy(sceneOwner);
    Frame(0.1);
    Frame(0.1);
    EXPECT_FALSE(sceneOwner);
    EXPECT_THAT(ownerless.calls, IsEmpty());
    EXPECT_THAT(destroyedOwner.calls, ElementsAre(1, 2, 3));
}

TEST_F(Scheduling, AThrowingCallEndsThePassAndTheNextFrameResumes) {
    Engine::LogCapture log;
    Probe after(frame);
    // This task stands ahead of the other in the list, so its exception keeps the second from
    // running in frame 1. The call in frame 2 also shows that the failed one-shot does not throw
    // again and block the pass once more.
    scheduler->CallMethodWithDelay(owner, Engine::Action<>([] { throw std::runtime_error("task failed"); }),
                                   0.0f, false);
    scheduler->ScheduleMethod(owner, after.action);
    Frame(0.1);
    Frame(0.1);
    EXPECT_TRUE(log.Contains("task failed", Engine::LogLevel::Error));
    EXPECT_THAT(after.calls, ElementsAre(2));
}

// With a scale of 0 the scaled task gathers no time and never reaches 0.5. A task with the default
// interval needs no time to pass, so it still fires each frame, and the unscaled task counts real
// time.
TEST_F(Scheduling, ScaledTasksStandStillWhileTheTimeScaleIsZero) {
    Engine::Time::SetTimeScale(0.0f);
    Probe scaled(frame), everyFrame(frame), unscaled(frame);
    scheduler->ScheduleMethod(owner, scaled.action, 0.5f, false);
    scheduler->ScheduleMethod(owner, everyFrame.action);
    scheduler->ScheduleMethod(owner, unscaled.action, 0.5f, true);
    Frame(0.5);
    Frame(0.5);
    EXPECT_THAT(scaled.calls, IsEmpty());
    EXPECT_THAT(everyFrame.calls, ElementsAre(1, 2));
    EXPECT_THAT(unscaled.calls, ElementsAre(1, 2));
}

TEST_F(Scheduling, InstanceIsTheCachedTheRegisteredOrANewPersistentScheduler) {
    EXPECT_EQ(Scheduler::Instance(), scheduler);
    EXPECT_EQ(Scheduler::InstanceIfExist(), scheduler);
    EXPECT_EQ(scheduler->gameObject().name(), "Scheduler");
    EXPECT_EQ(scheduler->gameObject().scene(), Engine::SceneRuntime::persistentScene());

    // Clearing the cache makes InstanceIfExist return null instead of making a scheduler, and lets
    // the next Instance() call look in the service container.
    Scheduler::ResetInstance();
    EXPECT_EQ(Scheduler::InstanceIfExist(), nullptr);
    const std::shared_ptr<Scheduler> registered =
        Engine::GameObject::Create("Registered")->AddComponent<Scheduler>().Lock();
    const Modules::Tessel::Ioc::ServiceDescriptor<> descriptor(
        registered,
        {{&Engine::TypeRegistry::Require<IScheduler>(), Modules::Tessel::Ioc::ServiceBindingOptions::None}});
    Services::Container().AddService(descriptor);
    EXPECT_EQ(Scheduler::Instance(), registered);
    // The registration has to go as well as the cached instance. Otherwise the thread below would
    // have a scheduler to find and would not reach the step that makes a new one.
    EXPECT_TRUE(Services::Container().RemoveService(descriptor));

    Scheduler::ResetInstance();
    bool refused = false;
    std::thread([&refused] {
        // The exception is caught inside the thread, because one that leaves a thread function
        // ends the process. The flag can be a plain bool since it is read after the join.
        try {
            (void)Scheduler::Instance();
        } catch (const Engine::InvalidOperationException&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused) << "only the main thread may make the scheduler";
}
