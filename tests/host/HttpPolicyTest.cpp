/*
 * Checks the policies that wrap an HTTP operation (retrying, and waiting for the network) together
 * with the task helpers for delays and posting, without network or real waiting. A scripted
 * operation stands at the bottom and notes when it is sent, a policy is put around it, and the
 * test moves a manual clock until the policy's task completes. The recorded send times and the
 * final code then show the policy's spacing and stopping rule. The operation does not read the
 * clock itself: Run keeps its elapsed time in step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Delay.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/runtime/Application.h"
#include "host/web/EngineHttpClient.h"
#include "host/web/HttpPolicies.h"
#include "host/web/TaskExtensions.h"
#include "tests/host/HostStateFixture.h"

namespace HttpPolicyTest {

using namespace Http;
using Engine::TimeSpan;
using Engine::Timers;

// An operation answering a scripted list of codes (the last one repeats), recording the manual-clock time
// of each send.
template <class Response>
class ScriptedOperation : public IHttpOperation<std::shared_ptr<Response>> {
public:
    explicit ScriptedOperation(std::vector<int32_t> codes) : codes(std::move(codes)) {}
    // Answers at once and ignores the stop token, so a cancellation seen by a test comes from the
    // policy's own wait.
    Engine::Task<std::shared_ptr<Response>> SendAsync(std::stop_token) override {
        // The number of sends so far is the position in the script, so it is read before this send
        // is recorded. With codes {400, 200} the sends answer 400, 200, 200 and so on. The list
        // must not be empty, or the subtraction wraps around and the index is out of range.
        const int32_t code = codes[std::min(sends.size(), codes.size() - 1)];
        sends.push_back(elapsed);
        return Engine::Task<std::shared_ptr<Response>>::FromResult(
            std::make_shared<EngineHttpClient::HttpBodyResponse<Response>>(code, std::nullopt, std::nullopt));
    }
    std::vector<int32_t> codes;
    std::vector<double> sends;  // ms on the manual clock
    // Advanced by Run and set back by the test; a test that moves the clock directly leaves it
    // unchanged.
    double elapsed = 0;
};
using GetOperation = ScriptedOperation<IHttpGetResponse>;
using PostOperation = ScriptedOperation<IHttpPostResponse>;

class Policies : public HostStateFixture {
protected:
    void SetUp() override {
        HostStateFixture::SetUp();
        // Delays now end only when a test calls Advance, so seconds of waiting cost no real time
        // and the send times are exact.
        Timers::UseManualTime(true);
    }
    // Moves the manual clock in 100 ms steps until the task completes (or 60 s pass).
    template <class T, class Op>
    static void Run(const Engine::Task<T>& task, Op* operation = nullptr) {
        // Elapsed time moves before the clock, so a send triggered inside Advance records the end
        // of its step: a 1000 ms wait fires in the tenth step and records 1000. A wait that is no
        // multiple of 100 would be recorded rounded up.
        for (int step = 0; step < 600 && !task.IsCompleted(); ++step) {
            if (operation != nullptr) {
                operation->elapsed += 100;
            }
            Timers::Advance(TimeSpan::FromMilliseconds(100));
        }
    }
    Engine::LogCapture log;
};

TEST_F(Policies, RepeatersSendUntilSuccessWithTheirSpacing) {
    // A maxDelay of 0 means no cap. The uniform repeater does not use maxDelay, and there a
    // maxAttempts of 0 selects endless retrying.
    struct Case {
        const char* name;
        std::vector<int32_t> codes;
        int kind;  // 0 incremental, 1 uniform
        int32_t maxAttempts;
        int32_t maxDelay;
        std::vector<double> sends;
        int32_t result;
    };
    // Codes from 400 up and negative ones count as failures. The incremental waits grow by 1000
    // ms, so three sends fall at 0, 1000 and 1000 + 2000 = 3000; a cap of 1500 shortens the second
    // wait and puts the last send at 2500. When attempts run out, the last response is returned
    // rather than an exception.
    const std::vector<Case> cases = {
        {"399 is a success", {399}, 0, 3, 0, {0}, 399},
        {"400 is retried", {400, 200}, 0, 3, 0, {0, 1000}, 200},
        {"three sends, last error returned", {500}, 0, 3, 0, {0, 1000, 3000}, 500},
        {"max delay caps the second wait", {500}, 0, 3, 1500, {0, 1000, 2500}, 500},
        {"one attempt never waits", {500}, 0, 1, 0, {0}, 500},
        {"network failure is retried", {-1, -1, 200}, 0, 3, 0, {0, 1000, 3000}, 200},
        {"network failure after the last send", {-1}, 0, 3, 0, {0, 1000, 3000}, -1},
        {"uniform: two sends 1000 ms apart", {404}, 1, 2, 0, {0, 1000}, 404},
        {"uniform infinity until success", {500, 500, 500, 500, 204}, 1, 0, 0, {0, 1000, 2000, 3000, 4000}, 204},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto operation = std::make_shared<GetOperation>(c.codes);
        std::shared_ptr<IHttpOperation<std::shared_ptr<IHttpGetResponse>>> policy;
        if (c.kind == 0) {
            policy = IncrementalRepeaterExtensions::SetMaxDelay(
                IncrementalRepeaterExtensions::SetMaxAttempts(
                    IncrementalRepeaterExtensions::AddIncrementalRepeater(operation), c.maxAttempts),
                c.maxDelay);
        } else {
            auto uniform = UniformRepeaterExtensions::AddUniformRepeater(operation);
            // A nonzero maxAttempts is not passed on here: the two sends expected in the table are
            // the uniform repeater's default.
            policy = c.maxAttempts == 0 ? UniformRepeaterExtensions::MakeInfinity(uniform) : uniform;
        }
        // Sent twice: the attempt count starts again with every send.
        for (int round = 0; round < 2; ++round) {
            // Clearing the sends also rewinds the script, because its position is their count.
            // Otherwise the second round would start with the last code.
            operation->sends.clear();
            operation->elapsed = 0;
            // The first send happens inside this call, before Run adds its first step, which is
            // why the expected times begin at 0.
            const auto task = policy->SendAsync({});
            Run(task, operation.get());
            ASSERT_TRUE(task.IsCompleted());
            EXPECT_EQ(task.Result()->ResponseCode(), c.result);
            EXPECT_EQ(operation->sends, c.sends);
        }
    }
    EXPECT_TRUE(log.Contains("[BaseRepeater] Retry to perform operation in 2000 milliseconds.",
                             Engine::LogLevel::Info));
}

TEST_F(Policies, PostIsSentOnceUnlessTheCallerAllowsRetrying) {
    for (const bool allowed : {false, true}) {
        auto operation = std::make_shared<PostOperation>(std::vector<int32_t>{503, 200});
        auto repeater = IncrementalRepeaterExtensions::AddIncrementalRepeater(operation);
        if (allowed) {
            // Changes the repeater in place. Without it the first 503 is the final answer, since
            // repeating a post could perform its action twice.
            RepeaterExtensions::AllowPostRetry(repeater);
        }
        const auto task = repeater->SendAsync({});
        Run(task, operation.get());
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result()->ResponseCode(), allowed ? 200 : 503);
        EXPECT_EQ(operation->sends.size(), allowed ? 2U : 1U);
    }
}

TEST_F(Policies, CancellationDuringTheRetryWaitFailsTheSend) {
    auto operation = std::make_shared<GetOperation>(std::vector<int32_t>{500});
    std::stop_source stop;
    const auto task = UniformRepeaterExtensions::AddUniformRepeater(operation)->SendAsync(stop.get_token());
    // Halfway into the 1000 ms wait after the first failure. The stop must complete the task
    // without the clock moving again, and must not cause a second send.
    Timers::Advance(TimeSpan::FromMilliseconds(500));
    stop.request_stop();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), Engine::OperationCanceledException);
    EXPECT_EQ(operation->sends.size(), 1U);
}

TEST_F(Policies, ReachabilityWaiterPollsOnceASecond) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    auto operation = std::make_shared<GetOperation>(std::vector<int32_t>{200});
    const auto task = InternetReachabilityWaiterExtensions::AddInternetReachabilityWaiter(operation)->SendAsync({});
    // 2.5 seconds pass offline: time for several polls, yet the wrapped operation must not have
    // been sent.
    for (int step = 0; step < 25; ++step) {
        Timers::Advance(TimeSpan::FromMilliseconds(100));
    }
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(operation->sends.empty());
    EXPECT_EQ(Timers::PendingCount(), 1U);  // one poll waiting, not a busy loop
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    int steps = 0;
    while (!task.IsCompleted() && steps < 20) {
        Timers::Advance(TimeSpan::FromMilliseconds(100));
        ++steps;
    }
    ASSERT_TRUE(task.IsCompleted());
    // Ten steps are one polling period, the longest the waiter may take to notice that the network
    // is back.
    EXPECT_LE(steps, 10);
    EXPECT_EQ(task.Result()->ResponseCode(), 200);

    // Reachability is shared state and was left on above; it has to be off again for the second
    // wait to be pending when it is stopped.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    std::stop_source stop;
    const auto waiting = TaskExtensions::WaitForInternetReachableAsync(stop.get_token());
    stop.request_stop();
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_THROW(waiting.Result(), Engine::OperationCanceledException);
}

// Covers the three ways the delay can end: stopped before it starts, stopped midway and run to its
// end. In each the task completes without a fault, so a caller that must know about the stop has
// to ask its token.
TEST_F(Policies, DelayWithoutExceptionNeverFails) {
    std::stop_source cancelled;
    cancelled.request_stop();
    const auto atOnce = TaskExtensions::DelayWithoutException(1000, cancelled.get_token());
    ASSERT_TRUE(atOnce.IsCompleted());
    EXPECT_FALSE(atOnce.IsFaulted());

    std::stop_source stop;
    const auto during = TaskExtensions::DelayWithoutException(1000, stop.get_token());
    EXPECT_FALSE(during.IsCompleted());
    stop.request_stop();
    ASSERT_TRUE(during.IsCompleted());
    EXPECT_FALSE(during.IsFaulted());

    const auto elapsed = TaskExtensions::DelayWithoutException(1000, {});
    Timers::Advance(TimeSpan::FromMilliseconds(1000));
    ASSERT_TRUE(elapsed.IsCompleted());
    EXPECT_FALSE(elapsed.IsFaulted());
}

TEST_F(Policies, PostToOnEngineThreadRunsOnTheMainQueue) {
    // Empties the queue first, so the later drain runs just what this test posts.
    Engine::MainThreadQueue::Drain();
    std::vector<std::string> calls;
    TaskExtensions::PostToOnEngineThread<std::string>([&](std::string a) { calls.push_back(a); }, "one");
    TaskExtensions::PostToOnEngineThread<std::string, int>(
        [&](std::string a, int b) { calls.push_back(a + std::to_string(b)); }, "two", 2);
    // A null callback is accepted and adds no call.
    TaskExtensions::PostToOnEngineThread<int>(nullptr, 1);
    // Posting from the main thread does not run the callback inline; it waits for the drain, which
    // then keeps the posting order.
    EXPECT_TRUE(calls.empty());
    Engine::MainThreadQueue::Drain();
    EXPECT_EQ(calls, (std::vector<std::string>{"one", "two2"}));

    bool threw = false;
    // A plain thread has no synchronization context to post to. The exception is caught inside the
    // thread, as one that escaped would end the program, and join makes the flag safe to read
    // afterwards.
    std::thread([&] {
        try {
            TaskExtensions::PostToOnEngineThread<int>([](int) {}, 1);
        } catch (const NullReferenceException& error) {
            threw = std::string(error.what()) == "Current SynchronizationContext is null.";
        }
    }).join();
    EXPECT_TRUE(threw);
    EXPECT_TRUE(log.Contains("Current SynchronizationContext is null.", Engine::LogLevel::Error));
}

}  // namespace HttpPolicyTest
