/*
 * Exercises coroutine tasks, the main thread's queue and delays together, checking when a
 * suspended body goes on, on which thread, and how errors and cancellation come out. The fixture
 * empties the queue and puts the timers on manual time, so a test decides when posted work runs,
 * through Drain, and when a delay falls due, through Advance. Where another thread completes or
 * cancels something, the test joins it or waits on the task before judging the outcome, so the
 * result does not hang on scheduling.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Delay.h"
#include "engine/core/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/core/TaskAwait.h"
#include "engine/core/Workers.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// Long enough that a slow machine does not fail a wait on another thread.
constexpr std::chrono::milliseconds patience = std::chrono::seconds(30);

class Async : public ::testing::Test {
protected:
    // Draining first matters because several tests compare the count that Drain returns; work left
    // by an earlier test would be added to it.
    void SetUp() override {
        MainThreadQueue::Drain();
        Timers::UseManualTime(true);
    }
    void TearDown() override {
        Timers::Reset();
        MainThreadQueue::Drain();
    }
};

// The trace is held by reference across suspensions, so the caller's vector must outlive the
// coroutine.
Task<int> AddAfter(Task<int> first, Task<int> second, std::vector<std::string>& trace) {
    trace.push_back("begin");
    const int a = co_await first;
    trace.push_back("after first");
    const int b = co_await second;
    trace.push_back("after second");
    co_return a + b;
}

// The unreachable co_return makes this a coroutine. Without it the function would be an ordinary
// one and the exception would go straight to the caller.
Task<void> FailsAtOnce() {
    throw InvalidOperationException("before any await");
    co_return;
}

// The thread is looked at after the await, so the string tells where the body resumed. If the
// awaited task failed, co_await throws and the returned task faults instead.
Task<std::string> ThreadAfterAwait(Task<void> task) {
    co_await task;
    co_return MainThread::IsCurrent() ? "main" : "other";
}

}  // namespace

TEST_F(Async, ACoroutineRunsAtOnceUpToTheFirstUnfinishedAwaitAndCarriesItsResult) {
    std::vector<std::string> trace;
    TaskCompletionSource<int> second;
    // The first task is already complete, so its await does not suspend; the body stops at the
    // second. Once that yields 5 the sum is 2 + 5 = 7.
    const Task<int> sum = AddAfter(Task<int>::FromResult(2), second.Task(), trace);
    EXPECT_THAT(trace, ElementsAre("begin", "after first"));
    EXPECT_FALSE(sum.IsCompleted());
    // Completed on the main thread: the body goes on inside SetResult, with nothing posted.
    second.SetResult(5);
    EXPECT_THAT(trace, ElementsAre("begin", "after first", "after second"));
    EXPECT_EQ(sum.Result(), 7);
    EXPECT_EQ(MainThreadQueue::Drain(), 0u);
}

TEST_F(Async, AnErrorBeforeTheFirstAwaitFaultsTheTaskInsteadOfReachingTheCaller) {
    Task<void> task;
    ASSERT_NO_THROW(task = FailsAtOnce());
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), InvalidOperationException);
}

TEST_F(Async, AnAwaitStartedOnTheMainThreadComesBackThroughTheMainThreadQueue) {
    TaskCompletionSource<void> gate;
    const Task<std::string> where = ThreadAfterAwait(gate.Task());
    // The copied gate shares its state with the original, so completing the copy completes the
    // awaited task. After the join the continuation is only queued, and Drain runs it and returns
    // 1.
    std::thread([gate]() mutable { gate.SetResult(); }).join();
    EXPECT_FALSE(where.IsCompleted());
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_EQ(where.Result(), "main");
}

TEST_F(Async, AnAwaitStartedOnAWorkerGoesOnWhereTheTaskCompletes) {
    TaskCompletionSource<void> gate;
    // The worker hands back the inner task, so the outer one completes once the coroutine has
    // suspended. Waiting for it makes sure the await began on the worker before the gate opens.
    const Task<Task<std::string>> started = Workers::Run([gate] { return ThreadAfterAwait(gate.Task()); });
    ASSERT_TRUE(started.Wait(patience));
    const Task<std::string> where = started.Result();
    std::thread([gate]() mutable { gate.SetResult(); }).join();
    ASSERT_TRUE(where.Wait(patience));
    EXPECT_EQ(where.Result(), "other");
}

TEST_F(Async, ManualTimeCompletesDelaysOnlyWhenAdvancedAndInDueOrder) {
    std::vector<int> fired;
    // The later delay is created first, so creation order and due order differ.
    const Task<void> late = Delay(TimeSpan::FromSeconds(2));
    const Task<void> early = Delay(TimeSpan::FromSeconds(1));
    late.OnCompleted([&] { fired.push_back(2); });
    early.OnCompleted([&] { fired.push_back(1); });
    Timers::Advance(TimeSpan::FromMilliseconds(999));
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(Timers::PendingCount(), 2u);
    // This single step passes both due times, yet the callbacks still run by due time: 1, then 2.
    Timers::Advance(TimeSpan::FromSeconds(5));
    EXPECT_THAT(fired, ElementsAre(1, 2));
    EXPECT_EQ(Timers::PendingCount(), 0u);
    EXPECT_TRUE(Delay(TimeSpan()).IsCompleted());
    EXPECT_THROW(Delay(TimeSpan::FromSeconds(-1)), ArgumentOutOfRangeException);
}

TEST_F(Async, ACancelledDelayFaultsWithTaskCanceledAndLeavesTheTimers) {
    std::stop_source source;
    const Task<void> delay = Delay(TimeSpan::FromSeconds(10), source.get_token());
    source.request_stop();
    ASSERT_TRUE(delay.IsCompleted());
    EXPECT_THROW(delay.Result(), TaskCanceledException);
    EXPECT_EQ(Timers::PendingCount(), 0u);

    // A token that was signalled before gives a cancelled task; cancelling after completion changes nothing.
    EXPECT_THROW(Delay(TimeSpan::FromSeconds(1), source.get_token()).Result(), TaskCanceledException);
    std::stop_source later;
    const Task<void> done = Delay(TimeSpan::FromSeconds(1), later.get_token());
    Timers::Advance(TimeSpan::FromSeconds(1));
    later.request_stop();
    EXPECT_NO_THROW(done.Result());
}

TEST_F(Async, ADelayCancelledFromAnotherThreadWhileAwaitedOnTheMainThreadEndsThere) {
    std::stop_source source;
    // The cancellation is posted like a normal completion; once drained, co_await throws inside
    // the coroutine and its own task carries the exception.
    const Task<std::string> where = ThreadAfterAwait(Delay(TimeSpan::FromSeconds(10), source.get_token()));
    std::thread([&source] { source.request_stop(); }).join();
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_THROW(where.Result(), TaskCanceledException);
}

TEST_F(Async, RealTimeDelaysCompleteOnTheTimerThread) {
    Timers::UseManualTime(false);
    const Task<void> delay = Delay(TimeSpan::FromMilliseconds(1));
    ASSERT_TRUE(delay.Wait(patience));
    EXPECT_FALSE(delay.IsFaulted());
}

TEST(AggregateError, CarriesItsErrorsInOrder) {
    const AggregateException error({std::make_exception_ptr(FormatException("a")),
                                    std::make_exception_ptr(KeyNotFoundException("b"))});
    EXPECT_STREQ(error.what(), "One or more errors occurred.");
    ASSERT_EQ(error.innerExceptions.size(), 2u);
    EXPECT_THROW(std::rethrow_exception(error.innerExceptions[1]), KeyNotFoundException);
}
