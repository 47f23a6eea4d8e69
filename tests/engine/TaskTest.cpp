/*
 * Checks how work done on other threads reaches the main thread. A task is made by the worker
 * pool, by a completion source, by a join of several tasks, or ready-made with its outcome. Its
 * outcome is read through Wait and Result, or handed to a continuation that stays in the main
 * thread's queue until the test drains it. Pool and queue are reached through static calls, so
 * their state carries over from test to test: the fixture empties the queue, and a test that
 * changes the pool's thread count puts it back.
 */
#include "engine/core/Task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/core/Workers.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// Far longer than any of this work takes; only a hang reaches it.
constexpr std::chrono::milliseconds patience = std::chrono::seconds(30);

// The queue is emptied on both sides of a test, so the counts that Drain returns inside it cover
// what that test posted itself.
class TaskFixture : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Drain(); }
    void TearDown() override { MainThreadQueue::Drain(); }
};

using WorkerPool = TaskFixture;
using Tasks = TaskFixture;
using WhenAllJoin = TaskFixture;

}  // namespace

TEST_F(WorkerPool, AResultReachesTheMainThreadOnlyThroughTheQueue) {
    // The job reports which thread it ran on, so the text "worker" in the result proves that it
    // left the main thread.
    const Task<std::string> task =
        Workers::Run([] { return std::string(MainThread::IsCurrent() ? "main" : "worker"); });
    ASSERT_TRUE(task.Wait(patience));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());

    std::vector<std::string> seen;
    // The task is complete by now, yet the continuation is still queued and not called on the
    // spot: seen stays empty until Drain runs it.
    task.ContinueOnMainThread([&](Task<std::string> done) {
        seen.push_back(done.Result() + (MainThread::IsCurrent() ? " on main" : " elsewhere"));
    });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_THAT(seen, ElementsAre("worker on main"));
}

TEST_F(WorkerPool, AContinuationAddedBeforeCompletionIsPostedWhenTheTaskCompletes) {
    TaskCompletionSource<int> source;
    int seen = 0;
    source.Task().ContinueOnMainThread([&](Task<int> done) { seen = done.Result(); });
    EXPECT_EQ(MainThreadQueue::Drain(), 0u);

    // The join ensures that the result is set before the checks below and that no other thread is
    // still at work when seen is read.
    std::thread([&] { source.SetResult(5); }).join();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_EQ(seen, 5);
}

TEST_F(WorkerPool, WorkThatThrowsFaultsItsTask) {
    // The exception does not escape on the worker thread. The task stores it, and Result throws it
    // again with its own type.
    const Task<int> task = Workers::Run([]() -> int { throw FormatException("bad number"); });
    ASSERT_TRUE(task.Wait(patience));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_NE(task.Exception(), nullptr);
    EXPECT_THROW(task.Result(), FormatException);

    const Task<void> done = Workers::Run([] {});
    ASSERT_TRUE(done.Wait(patience));
    EXPECT_NO_THROW(done.Result());
}

TEST_F(WorkerPool, RunsAtLeastTwoJobsAtOnce) {
    // Each job waits for the other to start: a pool of one thread would never finish them.
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    // The wait releases the mutex, which lets the second job in to raise started to 2. The return
    // value is that of the predicate, so a job left alone yields false after the timeout.
    const auto meet = [&] {
        std::unique_lock lock(mutex);
        ++started;
        changed.notify_all();
        return changed.wait_for(lock, patience, [&] { return started == 2; });
    };
    const Task<bool> first = Workers::Run(meet);
    const Task<bool> second = Workers::Run(meet);
    ASSERT_TRUE(first.Wait(patience) && second.Wait(patience));
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(second.Result());
}

TEST_F(WorkerPool, ShutdownFinishesQueuedWorkIsSafeTwiceAndALaterRunRestarts) {
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 50; ++i) {
        tasks.push_back(Workers::Run([i] { return i; }));
    }
    // No Wait is needed on the fifty tasks: Shutdown returns after the queued jobs have run.
    Workers::Shutdown();
    for (const Task<int>& task : tasks) {
        EXPECT_TRUE(task.IsCompleted());
    }
    Workers::Shutdown();

    // Run starts the stopped pool again. Shutdown waits for queued work, so a job that calls it
    // would be waiting for itself; the call throws instead, and the exception ends up in the job's
    // task.
    const Task<void> refused = Workers::Run([] { Workers::Shutdown(); });
    ASSERT_TRUE(refused.Wait(patience));
    EXPECT_THROW(refused.Result(), InvalidOperationException);
}

// A host waits here for the work of other threads; one thread runs the jobs in the order queued.
TEST_F(WorkerPool, WaitUntilIdleWaitsForQueuedJobsAndThoseTheyQueue) {
    // A stopped pool has nothing to wait for, hence false. In this test both changes of the thread
    // count are made while the pool is stopped.
    Workers::Shutdown();
    EXPECT_FALSE(Workers::WaitUntilIdle());
    Workers::SetThreadCount(1);
    std::mutex mutex;
    std::vector<int> order;
    for (int i = 0; i < 20; ++i) {
        (void)Workers::Run([&, i] {
            // Twenty jobs of at least 200 microseconds on one thread take 4 ms or more, so work is
            // very likely still queued when the wait begins.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::lock_guard lock(mutex);
            order.push_back(i);
            // The last job queues another while it holds the mutex. The new job takes the same
            // mutex, so it must not run inside this call to Run.
            if (i == 19) {
                // Queued by a job: the wait covers it too.
                (void)Workers::Run([&] {
                    std::lock_guard inner(mutex);
                    order.push_back(100);
                });
            }
        });
    }
    EXPECT_TRUE(Workers::WaitUntilIdle());
    {
        std::lock_guard lock(mutex);
        std::vector<int> expected;
        for (int i = 0; i < 20; ++i) {
            expected.push_back(i);
        }
        expected.push_back(100);
        EXPECT_EQ(order, expected);
    }
    // True above meant that there was work to wait for; now nothing is left.
    EXPECT_FALSE(Workers::WaitUntilIdle());

    // The calling job is itself unfinished work, so waiting for an idle pool from inside it could
    // never end. It is refused with an exception.
    const Task<bool> refused = Workers::Run([] { return Workers::WaitUntilIdle(); });
    ASSERT_TRUE(refused.Wait(patience));
    EXPECT_THROW(refused.Result(), InvalidOperationException);
    Workers::Shutdown();
    // The count of one would otherwise stay in force for later tests, and RunsAtLeastTwoJobsAtOnce
    // cannot pass with a single thread.
    Workers::SetThreadCount(0);
}

TEST_F(Tasks, AnUnfinishedOrNoneTaskHasNoResult) {
    TaskCompletionSource<int> source;
    const Task<int> pending = source.Task();
    EXPECT_FALSE(pending.IsCompleted());
    // A wait of zero length just polls, and Result on a pending task throws where it might have
    // blocked.
    EXPECT_FALSE(pending.Wait(std::chrono::milliseconds(0)));
    EXPECT_THROW(pending.Result(), InvalidOperationException);

    // A default-constructed task is not a pending one: it tests as false, and even asking whether
    // it is complete throws.
    const Task<int> none;
    EXPECT_FALSE(none);
    EXPECT_THROW(none.IsCompleted(), InvalidOperationException);
}

TEST_F(Tasks, ReadyMadeTasksAreAlreadyComplete) {
    EXPECT_EQ(Task<int>::FromResult(3).Result(), 3);
    EXPECT_TRUE(Task<void>::FromResult().IsCompleted());
    const Task<int> failed = Task<int>::FromException(std::make_exception_ptr(FormatException("bad")));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), FormatException);
    // A null exception pointer would make a faulted task with nothing to throw, so it is refused
    // at once.
    EXPECT_THROW(Task<int>::FromException(nullptr), ArgumentNullException);

    int seen = 0;
    Task<int>::FromResult(8).ContinueOnMainThread([&](Task<int> done) { seen = done.Result(); });
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_EQ(seen, 8);
}

// The first answer wins. A late Try call reports false, a late Set call throws, and neither
// changes the stored result.
TEST(TaskCompletionSource, AnswersOnlyOnce) {
    TaskCompletionSource<int> source;
    source.SetResult(1);
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(FormatException("late"))));
    EXPECT_THROW(source.SetResult(3), InvalidOperationException);
    EXPECT_THROW(source.SetException(std::make_exception_ptr(FormatException("late"))),
                 InvalidOperationException);
    EXPECT_EQ(source.Task().Result(), 1);

    TaskCompletionSource<void> failed;
    EXPECT_TRUE(failed.TrySetException(std::make_exception_ptr(FormatException("first"))));
    EXPECT_FALSE(failed.TrySetResult());
    EXPECT_THROW(failed.Task().Result(), FormatException);
}

TEST_F(WhenAllJoin, GathersResultsInTheOrderGiven) {
    std::vector<TaskCompletionSource<int>> sources(3);
    const Task<std::vector<int>> all =
        WhenAll(std::vector<Task<int>>{sources[0].Task(), sources[1].Task(), sources[2].Task()});
    // The sources finish in the order 2, 0, 1, but the results are placed by position in the list,
    // giving 10, 20, 30.
    sources[2].SetResult(30);
    sources[0].SetResult(10);
    EXPECT_FALSE(all.IsCompleted());
    sources[1].SetResult(20);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_THAT(all.Result(), ElementsAre(10, 20, 30));

    // With no tasks to wait for the join is complete at once. An empty task in the list is refused
    // when the join is made.
    EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).Result().empty());
    EXPECT_THROW(WhenAll(std::vector<Task<int>>{Task<int>()}), ArgumentException);
}

TEST_F(WhenAllJoin, FaultsWithTheErrorOfTheFirstFaultedTaskInTheOrderGiven) {
    std::vector<TaskCompletionSource<void>> sources(3);
    const Task<void> all =
        WhenAll(std::vector<Task<void>>{sources[0].Task(), sources[1].Task(), sources[2].Task()});
    // The third task fails first in time, but the second comes earlier in the list, so its error
    // is the one reported.
    sources[2].SetException(std::make_exception_ptr(FormatException("third")));
    sources[1].SetException(std::make_exception_ptr(KeyNotFoundException("second")));
    sources[0].SetResult();
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Result(), KeyNotFoundException);
}

TEST_F(WhenAllJoin, JoinsWorkerTasksAndContinuesOnTheMainThread) {
    std::vector<Task<int>> squares;
    for (int i = 0; i < 20; ++i) {
        squares.push_back(Workers::Run([i] { return i * i; }));
    }
    const Task<std::vector<int>> all = WhenAll(squares);
    ASSERT_TRUE(all.Wait(patience));

    // Starting at -1 tells a continuation that never ran from one that added up nothing. The
    // squares of 0 to 19 sum to 19 * 20 * 39 / 6 = 2470.
    int sum = -1;
    all.ContinueOnMainThread([&](Task<std::vector<int>> done) {
        sum = 0;
        for (int square : done.Result()) {
            sum += square;
        }
    });
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_EQ(sum, 2470);
}
