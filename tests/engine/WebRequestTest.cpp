/*
 * Sends real HTTP requests to a server on the local machine and checks both ends: what the request
 * object reports and what the server recorded. A request is configured, sent once and then polled
 * until it is done, after which its status code, error text, body and headers are read. An HTTP
 * status of any tested kind counts as an answer, while a transfer that brings no complete answer
 * reports a network error and the code -1. The last test feeds header lines straight to the parser
 * without a network.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Exceptions.h"
#include "engine/net/ResponseHeaderParser.h"
#include "engine/net/WebRequest.h"
#include "tests/support/LoopbackServer.h"

namespace {

using Engine::WebRequest;
using TestSupport::LoopbackServer;

// GoogleTest builds a new fixture object for each test, so the server, its record of requests and
// the folder are not shared between tests.
class WebRequests : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name keeps the folders of different tests apart. Removing the folder
        // first clears what an interrupted run may have left behind.
        folder = std::filesystem::temp_directory_path() /
                 ("web_request_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Polls the done flag as the frame loop would, for at most ten seconds.
    static void Finish(WebRequest& request) {
        // The steady clock does not jump when the system time is adjusted, so the limit holds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT returns from this helper alone; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(request.isDone());
    }

    static std::string Read(const std::filesystem::path& path) {
        // Binary mode keeps line endings untouched, so the content can be compared byte for byte.
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    LoopbackServer server;
    std::filesystem::path folder;
};

TEST_F(WebRequests, AGetBringsTheBodyTheStatusAndTheHeadersOfTheFinalResponse) {
    auto request = WebRequest::Get(server.Url("/redirect?x=1"));
    request->SetRequestHeader("X-Flavour", "vanilla");
    request->SendWebRequest();
    // Headers are fixed once the request has been sent; a late change must throw rather than be
    // lost silently.
    EXPECT_THROW(request->SetRequestHeader("Late", "1"), Engine::InvalidOperationException);
    Finish(*request);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_EQ(request->downloadedText(), "hello cream");
    const auto headers = request->GetResponseHeaders();
    ASSERT_TRUE(headers);
    EXPECT_EQ(headers->at("X-Test"), "one");
    EXPECT_FALSE(headers->ContainsKey("Location"));  // only the final response's headers
    // The lookup ignores case, as HTTP header names do.
    EXPECT_EQ(request->GetResponseHeader("x-test"), "one");

    const auto requests = server.Requests();
    // ASSERT guards the indexing below. One call by the client makes two requests on the server,
    // since the redirect is followed without the caller's help.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/redirect?x=1");
    EXPECT_EQ(requests[0].Header("X-Flavour"), "vanilla");
    EXPECT_EQ(requests[1].target, "/body");
}

TEST_F(WebRequests, StatusCodesAreAnswersAndAPostSendsItsRawBodyAndType) {
    // Even 404 and 500 are complete answers, so callers must check the code as well as the network
    // error flag.
    for (int code : {201, 304, 400, 404, 500}) {
        auto request = WebRequest::Get(server.Url("/status/" + std::to_string(code)));
        request->SendWebRequest();
        Finish(*request);
        EXPECT_EQ(request->responseCode(), code);
        EXPECT_FALSE(request->isNetworkError()) << code << " " << request->error();
    }
    auto post = WebRequest::Post(server.Url("/echo"), R"({"a":1})", "text/x-cream");
    post->SendWebRequest();
    Finish(*post);
    EXPECT_EQ(post->responseCode(), 200);
    EXPECT_EQ(post->downloadedText(), R"({"a":1})");
    EXPECT_EQ(server.Last().method, "POST");
    EXPECT_EQ(server.Last().Header("Content-Type"), "text/x-cream");
    // An Expect header would make the client wait for the server's consent before it sends the
    // body.
    EXPECT_FALSE(server.Last().HasHeader("Expect"));
}

TEST_F(WebRequests, ABodyStreamsIntoAFile) {
    const auto path = folder / "large.bin";
    auto request = WebRequest::Get(server.Url("/large"));
    // The file has to be chosen before sending; from then on the body is not kept in memory and
    // downloadedText() stays empty.
    request->SetDownloadFile(path);
    EXPECT_FALSE(request->hasMemoryBody());
    request->SendWebRequest();
    Finish(*request);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->downloadedText(), "");
    EXPECT_EQ(Read(path), LoopbackServer::LargeBody());

    auto unwritable = WebRequest::Get(server.Url("/body"));
    // The parent folder does not exist, so the file cannot be created. The failure is local, yet
    // it is reported like a network error with code -1.
    unwritable->SetDownloadFile(folder / "missing" / "file.txt");
    unwritable->SendWebRequest();
    Finish(*unwritable);
    EXPECT_TRUE(unwritable->isNetworkError());
    EXPECT_EQ(unwritable->responseCode(), -1);
}

TEST_F(WebRequests, NoCompleteAnswerIsANetworkErrorWithANegativeCode) {
    struct Case {
        std::string url;
        std::chrono::milliseconds timeout;
        // Empty means that some text is required but its wording is not checked.
        std::string error;
    };
    const std::vector<Case> cases = {
        {server.ClosedPortUrl("/body"), std::chrono::milliseconds(0), ""},
        {server.ClosingUrl("/body"), std::chrono::milliseconds(0), ""},
        {server.Url("/never"), std::chrono::milliseconds(300), "Request timeout"},
        {"file:///etc/hostname", std::chrono::milliseconds(0), ""},
    };
    for (const auto& c : cases) {
        auto request = WebRequest::Get(c.url);
        request->SetTimeout(c.timeout);
        request->SendWebRequest();
        Finish(*request);
        EXPECT_TRUE(request->isNetworkError()) << c.url;
        EXPECT_EQ(request->responseCode(), -1) << c.url;
        EXPECT_FALSE(request->error().empty()) << c.url;
        if (!c.error.empty()) {
            EXPECT_EQ(request->error(), c.error);
        }
        // Without a complete answer the result is an empty optional, not an empty set of headers.
        EXPECT_FALSE(request->GetResponseHeaders()) << c.url;
    }
}

TEST_F(WebRequests, AbortAndReleaseStopATransferToASilentServer) {
    auto request = WebRequest::Get(server.Url("/never"));
    request->SendWebRequest();
    // The pause gives the transfer time to get under way, so that Abort interrupts a running
    // request.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(request->isDone());
    request->Abort();
    // Abort does not promise that the request is done on return, so the test polls for it.
    Finish(*request);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(request->responseCode(), -1);

    auto released = WebRequest::Get(server.Url("/never"));
    released->SendWebRequest();
    released->Release();  // returns once the network thread let go of it
    // No polling here: Release itself must have waited for the end.
    EXPECT_TRUE(released->isDone());
    EXPECT_THROW(released->SendWebRequest(), Engine::InvalidOperationException);
    // A line break inside a value would end the header early and start another one, so the value
    // is refused.
    EXPECT_THROW(WebRequest::Get(server.Url("/"))->SetRequestHeader("X", "a\r\nInjected: 1"), Engine::ArgumentException);
}

}  // namespace

namespace {

TEST(ResponseHeaderParser, KeepsTheFinalResponsesStatusAndHeaders) {
    Engine::ResponseHeaderParser parser;
    EXPECT_FALSE(parser.SawStatus());
    // The second status line has to discard the headers gathered for the 302 response. The lines
    // without a colon or without a name must be skipped, not treated as errors.
    for (const char* line : {"HTTP/1.1 302 Found\r\n", "Location: /b\r\n", "\r\n", "HTTP/1.1 200 OK\r\n",
                             "Set-Cookie: a=1\r\n", "Set-Cookie:  b=2 \r\n", "no colon here\r\n", ": nameless\r\n",
                             "ETag: \"x:y\"\r\n"}) {
        parser.Line(line);
    }
    EXPECT_TRUE(parser.SawStatus());
    // The blank line after the 302 headers completed that response, but the new status line opened
    // another one that is still unfinished.
    EXPECT_FALSE(parser.Complete());
    parser.Line("\r\n");
    EXPECT_TRUE(parser.Complete());
    EXPECT_EQ(parser.Status(), 200);
    EXPECT_FALSE(parser.Headers().ContainsKey("Location"));
    // A repeated header is joined with a comma and a space, after the blanks around each value are
    // trimmed.
    EXPECT_EQ(parser.Headers().at("Set-Cookie"), "a=1, b=2");
    // The split is at the first colon, so a later colon stays part of the value.
    EXPECT_EQ(parser.Headers().at("ETag"), "\"x:y\"");
    EXPECT_EQ(parser.Headers().Count(), 2);

    Engine::ResponseHeaderParser garbage;
    // A code that is partly digits must be rejected as a whole, not read as 2.
    garbage.Line("HTTP/1.1 2x0 Odd\r\n");
    EXPECT_EQ(garbage.Status(), -1);
    // A status line may also lack both the code and the line ending.
    garbage.Line("HTTP/1.1");
    EXPECT_EQ(garbage.Status(), -1);
}

}  // namespace
