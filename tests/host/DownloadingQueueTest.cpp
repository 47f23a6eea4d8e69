/*
 * Runs a download queue against an HTTP server on the same machine and checks what each request's
 * task ends with, what reached the server and what was logged. The tests enqueue requests and then
 * call Pump, which runs the work posted to the main thread and moves the manual clock until a
 * condition holds. Retries and polls wait on that clock, while the sockets run on real time.
 * Results are read once the queue is idle, or straight after a cancellation that takes effect at
 * once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Delay.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "host/web/DownloadingQueue.h"
#include "host/web/EngineHttpClient.h"
#include "tests/support/LoopbackServer.h"
#include "tests/host/HostStateFixture.h"

namespace DownloadingQueueTest {

using namespace Http;
using Engine::TimeSpan;
using Engine::Timers;
using TestSupport::LoopbackServer;

class Downloads : public HostStateFixture {
protected:
    void SetUp() override {
        HostStateFixture::SetUp();
        // Manual time is on before the client and the queue exist, so no wait of theirs can start
        // on the real clock.
        Timers::UseManualTime(true);
        client = std::make_shared<EngineHttpClient>(server.Url(""));
        queue = std::make_shared<DownloadingQueue>(client);
        folder = std::filesystem::temp_directory_path() /
                 ("downloads_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that broke off may have left files here, and a leftover would upset the checks on
        // which files exist.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The test's waits end, cancelled, and what they posted back runs before the reset.
        Timers::Reset();
        // Runs while the queue, the client and the folder still exist, since the posted work may
        // use them.
        Engine::MainThreadQueue::Drain();
        std::filesystem::remove_all(folder);
        HostStateFixture::TearDown();
    }

    // The route is a path on the server or a whole URL, as with the closed port. The default token
    // has no stop source, so such a request can't be cancelled through it.
    std::shared_ptr<DownloadFileRequest> Request(const std::string& route, const std::string& file,
                                                 std::optional<std::string> eTag = std::nullopt,
                                                 std::stop_token token = {}) {
        return std::make_shared<DownloadFileRequest>(route, (folder / file).string(), std::move(eTag), token);
    }

    // Moves the manual clock in 100 ms steps (the client's polls) until `done`, noting the manual time at
    // which each request reached the server.
    template <class Done>
    void Pump(Done done) {
        // The limit is real time, so a condition that never comes true fails the test after 20
        // seconds instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Engine::MainThreadQueue::Drain();
            // Requests that came in since the last pass share one time, so arrivals are multiples
            // of 100 ms.
            while (arrivals.size() < server.Count()) {
                arrivals.push_back(now);
            }
            // Gives the server and the sockets real time to work. A one-second retry delay takes
            // ten passes, so about 10 ms at the least.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Timers::Advance(TimeSpan::FromMilliseconds(100));
            now += 100;
        }
        // A failed assertion returns from Pump only; the test that called it goes on.
        ASSERT_TRUE(done());
    }

    // A task that ended with a value or with any other exception gives false.
    static bool IsCanceled(const Engine::Task<DownloadFileResponse>& task) {
        try {
            task.Result();
        } catch (const Engine::OperationCanceledException&) {
            return true;
        } catch (...) {
        }
        return false;
    }

    // Declared before the client and the queue, so it is destroyed after them.
    LoopbackServer server;
    std::shared_ptr<EngineHttpClient> client;
    std::shared_ptr<DownloadingQueue> queue;
    std::filesystem::path folder;
    std::vector<double> arrivals;
    double now = 0;
    Engine::LogCapture log;
};

TEST_F(Downloads, RequestsRunInOrderAndMapTheirAnswers) {
    struct Case {
        std::string route;
        std::optional<std::string> eTag;
        int32_t code;
        bool path;
        std::optional<std::string> resultTag;
    };
    const std::vector<Case> cases = {
        {"/etag", std::nullopt, 200, true, "abc"},
        {"/etag", "abc", 304, false, "abc"},
        {"/status/404", std::nullopt, 404, false, std::nullopt},
        {"/body", "stale", 200, true, std::nullopt},
        {server.ClosedPortUrl("/body"), std::nullopt, -1, false, std::nullopt},  // -1: any negative code
    };
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // request goes out. The name must match index 1, the 304 case.
    std::ofstream(folder / "file1") << "cached";  // the copy the 304 confirms
    std::vector<std::shared_ptr<DownloadFileRequest>> requests;
    for (size_t i = 0; i < cases.size(); ++i) {
        requests.push_back(Request(cases[i].route, "file" + std::to_string(i), cases[i].eTag));
        queue->Enqueue(requests.back());
        EXPECT_TRUE(queue->InProgress());
    }
    Pump([&] { return !queue->InProgress(); });

    std::vector<std::string> targets;
    for (const auto& received : server.Requests()) {
        targets.push_back(received.target);
    }
    // The 404 route shows up twice because of its retry. The closed port request is missing, as it
    // never gets to this server.
    EXPECT_EQ(targets, (std::vector<std::string>{"/etag", "/etag", "/status/404", "/status/404", "/body"}));
    // The tag is handed over bare and goes out in the quotes that HTTP requires; response tags
    // come back bare too.
    EXPECT_EQ(server.Requests()[1].Header("If-None-Match"), "\"abc\"");
    EXPECT_FALSE(server.Requests()[0].HasHeader("If-None-Match"));
    // The 404 is sent again one second after its answer. The gap also holds the polls of the answer, and
    // those run on real time while the pump moves the manual clock, so on a busy machine it can stretch:
    // the logged delay pins the one second, the gap only that the retry waited for it.
    ASSERT_EQ(arrivals.size(), 5U);
    EXPECT_GE(arrivals[3] - arrivals[2], 1000);
    EXPECT_TRUE(log.Contains("[BaseRepeater] Retry to perform operation in 1000 milliseconds."));
    EXPECT_FALSE(log.Contains("Retry to perform operation in 2000"));
    // No response at all is a failure: logged, and sent a second time like an error status.
    EXPECT_TRUE(log.Contains("Network exception", Engine::LogLevel::Error));
    std::ifstream cached(folder / "file1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cached), {}), "cached");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2U);

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].route);
        ASSERT_TRUE(requests[i]->Task().IsCompleted());
        const auto& response = requests[i]->Task().Result();
        if (cases[i].code < 0) {
            EXPECT_LT(response.ResponseCode, 0);
        } else {
            EXPECT_EQ(response.ResponseCode, cases[i].code);
        }
        // Only a 200 carries a path. After a 304 it is empty although the cached file is there, so
        // a caller has to fall back on the path it asked for.
        EXPECT_EQ(response.Path.has_value(), cases[i].path);
        if (cases[i].path) {
            EXPECT_EQ(*response.Path, requests[i]->Path());
            EXPECT_TRUE(std::filesystem::exists(*response.Path));
        }
        EXPECT_EQ(response.ETag, cases[i].resultTag);
    }
}

// The three requests stand for the three states at the moment of the stop: finished, running and
// still queued. The finished one keeps its result.
TEST_F(Downloads, CancellingTheRunCancelsTheRunningAndTheQueuedRequests) {
    std::stop_source stop;
    queue->SetExecutionCancellationToken(stop.get_token());
    const auto first = Request("/body", "first");
    const auto second = Request("/never", "second");
    const auto third = Request("/body", "third");
    for (const auto& request : {first, second, third}) {
        queue->Enqueue(request);
    }
    // The queue runs one request at a time, so a second arrival means that the first has finished
    // and "/never" is now running.
    Pump([&] { return server.Count() == 2; });
    stop.request_stop();
    Pump([&] { return !queue->InProgress(); });

    EXPECT_EQ(first->Task().Result().ResponseCode, 200);
    EXPECT_TRUE(IsCanceled(second->Task()));
    EXPECT_TRUE(IsCanceled(third->Task()));
    EXPECT_EQ(server.Count(), 2U);

    // With its token already cancelled, the queue cancels each request as it comes.
    const auto late = Request("/body", "late");
    queue->Enqueue(late);
    EXPECT_FALSE(queue->InProgress());
    EXPECT_TRUE(IsCanceled(late->Task()));
    EXPECT_EQ(server.Count(), 2U);
}

// Nothing is pumped between the enqueueing and the stop, so the second request is still waiting
// behind the first. Its own token cancels it alone, and the third moves up.
TEST_F(Downloads, ARequestCancelledWhileQueuedIsNotDownloaded) {
    std::stop_source stop;
    const auto first = Request("/slow/200", "first");
    const auto second = Request("/body", "second", std::nullopt, stop.get_token());
    const auto third = Request("/etag", "third");
    for (const auto& request : {first, second, third}) {
        queue->Enqueue(request);
    }
    stop.request_stop();
    EXPECT_TRUE(IsCanceled(second->Task()));  // at once, before its turn
    Pump([&] { return !queue->InProgress(); });

    EXPECT_EQ(first->Task().Result().ResponseCode, 200);
    EXPECT_EQ(third->Task().Result().ResponseCode, 200);
    ASSERT_EQ(server.Count(), 2U);
    EXPECT_EQ(server.Requests()[1].target, "/etag");
    EXPECT_FALSE(std::filesystem::exists(second->Path()));
}

}  // namespace DownloadingQueueTest
