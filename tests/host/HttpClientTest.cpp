/*
 * Drives the HTTP client against a loopback server and checks what reaches the wire, what comes
 * back and what is left on disk. A test starts a send, then Await pumps the main-thread queue
 * until the task finishes. The server's record of its last request then shows the target, headers
 * and body as they arrived, so assertions on it must come before the next send. The fixture
 * supplies a fresh host state, a server, a client bound to it and an empty download folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "host/web/EngineHttpClient.h"
#include "host/web/HttpExtensions.h"
#include "tests/support/LoopbackServer.h"
#include "tests/host/HostStateFixture.h"

namespace HttpTest {

using namespace Http;
using TestSupport::LoopbackServer;

// Pumps the main-thread queue, as the frame loop does, until the task completes.
template <class T>
T Await(const Engine::Task<T>& task) {
    // The limit turns a completion that is lost into a failed test instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
        Engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop also ends at the deadline, so completion is tested again before the result is read.
    if (!task.IsCompleted()) {
        throw std::runtime_error("the task did not complete");
    }
    // A cancelled send throws from here, which the cancellation test relies on.
    return task.Result();
}

// The server is a member, so it is constructed before SetUp asks for its URL. The folder carries
// the test's name, so differently named tests running in parallel processes do not delete each
// other's files.
class HttpClient : public HostStateFixture {
protected:
    void SetUp() override {
        HostStateFixture::SetUp();
        // The extra slashes are test input: Endpoint() is expected to equal the server's bare URL,
        // so the client has to drop them before it joins paths.
        client = std::make_shared<EngineHttpClient>(server.Url("") + "//");
        folder = std::filesystem::temp_directory_path() /
                 ("http_client_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an aborted run would upset the checks that a file does not exist. Removing
        // a missing folder is not an error.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // What the test's requests posted back runs before the reset.
        Engine::MainThreadQueue::Drain();
        // The folder goes after the drain, so callbacks that still run there find it in place.
        std::filesystem::remove_all(folder);
        HostStateFixture::TearDown();
    }

    // A missing file reads as an empty string, just like an empty one, so tests that care about
    // the difference check existence separately.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Truncates what was there. The temporary stream closes at the end of the statement, so the
    // text is in the file before the next request starts.
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    LoopbackServer server;
    std::shared_ptr<EngineHttpClient> client;
    std::filesystem::path folder;
};

TEST_F(HttpClient, UrlsAreRelativeToTheEndpointOnlyWhenTheyStartWithASlash) {
    EXPECT_EQ(client->Endpoint(), server.Url(""));
    // The flag in the pair tells whether the endpoint was put in front. An absolute URL and an
    // empty one come back unchanged with false.
    EXPECT_EQ(client->GetCompleteUrl("/body"), std::make_pair(server.Url("/body"), true));
    EXPECT_EQ(client->GetCompleteUrl("http://other/x"), std::make_pair(std::string("http://other/x"), false));
    EXPECT_EQ(client->GetCompleteUrl(""), std::make_pair(std::string(), false));
    EXPECT_EQ(client->Get("/body")->Url(), server.Url("/body"));
}

TEST_F(HttpClient, QueryParametersAreEncodedAndJoinAnExistingQuery) {
    // BuildUrl belongs to the concrete request type, while Get returns a more general one, hence
    // the cast.
    auto plain = std::dynamic_pointer_cast<EngineHttpClient::HttpGetRequest>(client->Get("http://h/u"));
    EXPECT_EQ(plain->BuildUrl(), "http://h/u");
    HttpRequestExtensions::SetParameter(*plain, "a", 1);
    HttpRequestExtensions::SetParameter(*plain, "b", "x");
    // A null value leaves the parameter out of the query, whereas a null name, tried below, is an
    // error.
    HttpRequestExtensions::SetParameter(*plain, "skipped", std::nullopt);
    EXPECT_EQ(plain->BuildUrl(), "http://h/u?a=1&b=x");
    EXPECT_EQ(HttpRequestExtensions::GetParameter(*plain, "a"), "1");
    EXPECT_THROW(HttpRequestExtensions::SetParameter(*plain, std::nullopt, "v"), Engine::ArgumentNullException);

    // With a query and a fragment already present, the parameter joins with "&" and lands before
    // "#top". In the value, the space becomes %20, "&" %26, "=" %3D, "/" %2F, and "é" its two
    // UTF-8 bytes, %C3%A9.
    auto tricky = std::dynamic_pointer_cast<EngineHttpClient::HttpGetRequest>(client->Get("http://h/u?z=0#top"));
    HttpRequestExtensions::SetParameter(*tricky, "q", "a b&c=d/é");
    EXPECT_EQ(tricky->BuildUrl(), "http://h/u?z=0&q=a%20b%26c%3Dd%2F%C3%A9#top");

    auto sent = client->Get("/echo");
    HttpRequestExtensions::SetParameter(*sent, "k", "1 2");
    Await(HttpOperationExtensions::SendAsync(*sent));
    // The server records the target still encoded, so this shows that the parameters are applied
    // to the URL really sent, not just to BuildUrl's answer.
    EXPECT_EQ(server.Last().target, "/echo?k=1%202");
}

TEST_F(HttpClient, AGetReportsStatusBodyAndHeadersAndHeadersStayWithTheirRequest) {
    // A header set on the client goes out with both requests below, while X-Once is set on one
    // request and must not leak into the client or the next request.
    HttpClientExtensions::SetHeader(*client, "X-App", "creamline");
    auto first = client->Get("/body");
    HttpRequestExtensions::SetHeader(*first, "X-Once", "1");
    const auto response = Await(first->SendAsync({}));
    EXPECT_EQ(response->ResponseCode(), HttpResponseCode::Ok);
    EXPECT_EQ(response->Body(), "hello cream");
    EXPECT_EQ(HttpResponseExtensions::GetHeader(*response, "X-Test"), "one");
    EXPECT_EQ(server.Last().Header("X-Once"), "1");

    // An HTTP error status is an ordinary response with a body; the task does not fail.
    const auto missing = Await(client->Get("/status/404")->SendAsync({}));
    EXPECT_EQ(missing->ResponseCode(), 404);
    EXPECT_EQ(missing->Body(), "status 404");
    EXPECT_FALSE(server.Last().HasHeader("X-Once"));  // set on the first request only
    EXPECT_EQ(server.Last().Header("X-App"), "creamline");
    EXPECT_FALSE(HttpClientExtensions::GetHeader(*client, "X-Once"));
}

TEST_F(HttpClient, CredentialsGoOnlyToTheEndpoint) {
    // The token goes out unchanged behind "Basic ", so the caller has to supply it already
    // encoded.
    HttpClientExtensions::SetBasicAuthorizationToken(*client, "c2VjcmV0");
    Await(client->Get("/body")->SendAsync({}));
    EXPECT_EQ(server.Last().Header("Authorization"), "Basic c2VjcmV0");

    // The same server under another host name is another origin.
    const std::string foreign = "http://localhost:" + std::to_string(server.port()) + "/body";
    auto elsewhere = client->Get(foreign);
    // Even an explicit request for the header must not send the client's credentials to another
    // origin.
    HttpRequestExtensions::UseAuthorizationHeader(*elsewhere);
    Await(elsewhere->SendAsync({}));
    // The previous request did carry the header, so this also fails if the second request never
    // reached the server.
    EXPECT_FALSE(server.Last().HasHeader("Authorization"));

    auto own = std::make_shared<EngineHttpClient>(server.Url(""));
    HttpClientExtensions::SetHeader(*own, "Authorization", "Bearer t");
    // An absolute URL that lies under the client's own endpoint may use its credentials:
    // UseAuthorizationHeader puts the client's value on the request, where it can be read before
    // sending.
    auto absolute = own->Get(server.Url("/body"));
    HttpRequestExtensions::UseAuthorizationHeader(*absolute);
    EXPECT_EQ(HttpRequestExtensions::GetHeader(*absolute, "Authorization"), "Bearer t");
    EXPECT_THROW((void)HttpRequestExtensions::GetHeader(*absolute, std::nullopt), Engine::ArgumentNullException);
}

TEST_F(HttpClient, APostSendsItsBodyAsJsonUnlessItsHeadersSayOtherwise) {
    const auto response = Await(client->Post("/echo", R"({"cream":1})")->SendAsync({}));
    EXPECT_EQ(response->ResponseCode(), 200);
    EXPECT_EQ(response->Body(), R"({"cream":1})");
    EXPECT_EQ(server.Last().Header("Content-Type"), "application/json");

    auto typed = client->Post("/echo", "a=1");
    // The lower-case name is deliberate: header names ignore case, so this one has to displace the
    // JSON default.
    HttpRequestExtensions::SetHeader(*typed, "content-type", "text/csv");
    Await(typed->SendAsync({}));
    EXPECT_EQ(server.Last().Header("Content-Type"), "text/csv");
    // Both spellings are counted together, so a default sent beside the caller's header would give
    // 2.
    EXPECT_EQ(server.Last().headers.count("Content-Type") + server.Last().headers.count("content-type"), 1u);
    EXPECT_EQ(server.Last().body, "a=1");
    // A post made without data has an empty string as its body.
    EXPECT_EQ(EngineHttpClient::HttpPostRequest(client, "u").PostData(), "");
}

TEST_F(HttpClient, ETagsLoseTheirQuotesUnlessWeakAndMatchAgain) {
    for (const std::string path : {"/etag", "/etag/weak"}) {
        const auto first = Await(client->Get(path)->SendAsync({}));
        ASSERT_EQ(first->ResponseCode(), 200);
        // The strong tag is handed out bare, but the weak one keeps its prefix and quotes, since
        // without them it could not be told from a strong tag.
        EXPECT_EQ(first->ETag(), path == "/etag" ? "abc" : "W/\"abc\"");
        auto again = client->Get(path);
        // The caller passes the tag exactly as ETag() gave it. The 304 shows that the header was
        // rebuilt in a form the server matches, for both kinds of tag.
        HttpGetRequestExtensions::IfNonMatch(*again, first->ETag());
        EXPECT_EQ(Await(again->SendAsync({}))->ResponseCode(), HttpResponseCode::NotModified) << path;
    }
    EXPECT_EQ(EngineHttpClient::TrimETag("\"\"abc\""), "abc");
    // Without a tag the value is a pair of quotes, but a download given no tag, below, omits the
    // header altogether.
    EXPECT_EQ(IfNoneMatchValue(std::nullopt), "\"\"");
    auto download = client->DownloadFile("/etag", (folder / "f").string());
    HttpDownloadFileRequestExtensions::IfNonMatch(*download, std::nullopt);
    EXPECT_FALSE(HttpRequestExtensions::GetHeader(*download, "If-None-Match"));
}

TEST_F(HttpClient, ADownloadReplacesTheCachedCopyOnlyWithACompleteSuccessfulAnswer) {
    // Keeps the case whose answer does not arrive short: it ends as a network failure long before
    // Await's 20 seconds.
    client->SetTimeout(std::chrono::milliseconds(400));
    const auto target = folder / "cached.txt";
    struct Case {
        std::string url;
        bool conditional;
        int expectedCode;  // 0: any negative code
        bool replaced;
    };
    const std::vector<Case> cases = {
        {"/etag", true, 304, false},
        {"/status/400", false, 400, false},
        {"/status/404", false, 404, false},
        {"/status/500", false, 500, false},
        {server.ClosingUrl("/body"), false, 0, false},
        {server.ClosedPortUrl("/body"), false, 0, false},
        {"/never", false, 0, false},
        {"/large", false, 200, true},
    };
    for (const auto& c : cases) {
        // Written again for each case, so that no case depends on what the one before left in the
        // file.
        Write(target, "cached");
        // A new capture per case keeps an earlier case's error from satisfying this one's check.
        Engine::LogCapture log;
        auto request = client->DownloadFile(c.url, target.string());
        if (c.conditional) {
            HttpDownloadFileRequestExtensions::IfNonMatch(*request, "abc");
        }
        const auto response = Await(request->SendAsync({}));
        // Network failures arrive as a response with a negative code and a logged error, not as an
        // exception.
        if (c.expectedCode == 0) {
            EXPECT_LT(response->ResponseCode(), 0) << c.url;
            EXPECT_TRUE(log.Contains("Network exception", Engine::LogLevel::Error)) << c.url;
        } else {
            EXPECT_EQ(response->ResponseCode(), c.expectedCode) << c.url;
        }
        EXPECT_EQ(response->OutputPath(), target.string());
        EXPECT_EQ(Read(target), c.replaced ? LoopbackServer::LargeBody() : "cached") << c.url;
        // The ".part" file beside the target must be gone after failures as well as after the
        // successful replacement.
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".part")) << c.url;
    }

    // With no earlier copy, a failed download must not create the target; the following success on
    // the same path does.
    const auto fresh = folder / "fresh.txt";
    EXPECT_EQ(Await(client->DownloadFile("/status/404", fresh.string())->SendAsync({}))->ResponseCode(), 404);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(Await(client->DownloadFile("/etag", fresh.string())->SendAsync({}))->ETag(), "abc");
    EXPECT_EQ(Read(fresh), "tagged body");
}

TEST_F(HttpClient, CancellingASendAbortsItAndLeavesTheCachedCopy) {
    const auto target = folder / "cached.txt";
    Write(target, "cached");
    std::stop_source stop;
    // The test keeps neither request object, only the tasks, so a running send cannot count on its
    // caller to keep the request alive.
    const auto task = client->DownloadFile("/never", target.string())->SendAsync(stop.get_token());
    const auto get = client->Get("/never")->SendAsync(stop.get_token());
    // Gives both transfers time to get under way, so the stop hits running sends; the check below
    // shows that they had not ended by themselves.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Engine::MainThreadQueue::Drain();
    EXPECT_FALSE(task.IsCompleted());
    stop.request_stop();
    // Cancellation surfaces as an exception, unlike a timeout, which yields a response with a
    // negative code.
    EXPECT_THROW(Await(task), Engine::OperationCanceledException);
    EXPECT_THROW(Await(get), Engine::OperationCanceledException);
    EXPECT_EQ(Read(target), "cached");
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
}

}  // namespace HttpTest
