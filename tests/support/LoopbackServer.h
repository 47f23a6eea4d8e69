/*
 * Runs the HTTP server's listen loop on one thread and an accept-and-drop loop on a second, both
 * started in the constructor and joined in the destructor. Each route handler is wrapped so that
 * the request is copied into a list before the handler answers. One mutex guards that list, the
 * flaky counters and the stop flag, because handlers run on the server's threads while the test
 * reads from its own. Handlers that wait do so on a condition variable that the destructor signals
 * before it stops the server.
 */
#pragma once

// A loopback HTTP server for the tests of the web request and the HTTP client: 127.0.0.1 on a free port,
// started by the constructor and stopped by the destructor. It records each request as received.
//
// Routes: /body (a text and a custom header), /etag and /etag/weak (304 to a matching If-None-Match),
// /status/<code>, /flaky/<key>/<n> (500 n times, then 200), /echo (the request's body and Content-Type
// back), /large (1 MiB), /slow/<ms>, /never (no answer until the server stops), /redirect (to /body).
// Beside it: a raw socket that closes every connection without an answer, and a port nothing listens on.

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class LoopbackServer {
public:
    // An owned copy of a request, so it stays usable after the handler has returned and the
    // connection is gone.
    struct Received {
        std::string method;
        std::string target;  // the raw request target, query included
        std::multimap<std::string, std::string> headers;
        std::string body;

        // Names are compared without regard to case, so "content-type" finds "Content-Type". A
        // missing header and an empty one both give an empty string; HasHeader tells them apart.
        [[nodiscard]] std::string Header(const std::string& name) const {
            for (const auto& [key, value] : headers) {
                if (EqualsIgnoreCase(key, name)) {
                    return value;
                }
            }
            return {};
        }
        [[nodiscard]] bool HasHeader(const std::string& name) const {
            for (const auto& [key, value] : headers) {
                if (EqualsIgnoreCase(key, name)) {
                    return true;
                }
            }
            return false;
        }
    };

    static constexpr size_t kLargeSize = 1 << 20;

    LoopbackServer() {
        // Routes are registered and the port is bound before the thread starts, so port_ is
        // already set when the first request can arrive.
        Routes();
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the listen loop is up, so a test can send requests as soon as the
        // constructor returns.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        StartClosingSocket();
        // Chosen last: the other two ports are bound by now, so the probe can't be given either of
        // them.
        closedPort_ = FreePort();
    }

    ~LoopbackServer() {
        {
            // The flag changes under the mutex, so a handler that has just tested it and is about
            // to sleep can't miss the wake-up. Without the wake-up, a pending /never request would
            // hold up the join below.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
        ::shutdown(closingSocket_, SHUT_RDWR);
        ::close(closingSocket_);
        // On Linux, shutting down a listening socket makes a blocked accept fail, and a failed
        // accept is what ends that thread's loop.
        closingThread_.join();
    }

    // The threads and several handlers hold a pointer to this object, so it must not be copied or
    // moved.
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] int port() const { return port_; }
    // The path follows the port directly and must bring its own slash: port 8080 with "/body" ends
    // in ":8080/body".
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // An address whose server accepts and closes without answering.
    [[nodiscard]] std::string ClosingUrl(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(closingPort_) + path;
    }
    // An address on which nothing listens.
    [[nodiscard]] std::string ClosedPortUrl(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(closedPort_) + path;
    }

    // Returns a copy made under the lock, so requests arriving later don't change what the caller
    // holds.
    [[nodiscard]] std::vector<Received> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Before the first request this is a default Received, with an empty method and target.
    [[nodiscard]] Received Last() const {
        std::lock_guard lock(mutex_);
        return requests_.empty() ? Received{} : requests_.back();
    }
    [[nodiscard]] size_t Count() const {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }

    // The content is the same on every call, so a test can compare a download with it byte for
    // byte. The letters step by seven and wrap at 26: indices 0 to 4 give a, h, o, v, c, and the
    // pattern repeats every 26 bytes.
    static std::string LargeBody() {
        std::string body(kLargeSize, '\0');
        for (size_t i = 0; i < body.size(); ++i) {
            body[i] = static_cast<char>('a' + (i * 7) % 26);
        }
        return body;
    }

private:
    static bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
        // The sizes are compared first because std::equal reads as many characters from b as a
        // has. The casts keep negative char values away from std::tolower, where they would be
        // undefined.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }

    void Record(const httplib::Request& request) {
        Received received{request.method, request.target, {}, request.body};
        for (const auto& [key, value] : request.headers) {
            received.headers.emplace(key, value);
        }
        // The copy is built before locking, so the mutex is held only for the append.
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(received));
    }

    // Records the request as the handler sees it, its body read.
    httplib::Server::Handler Recorded(httplib::Server::Handler handler) {
        return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
            // Recording first means that a request is counted even while its handler is still
            // waiting. Record has released the mutex by the time the handler runs, which the
            // flaky, slow and never handlers need because they lock it themselves.
            Record(request);
            handler(request, response);
        };
    }

    void Routes() {
        // One request per connection, so that stopping never waits on an idle keep-alive connection.
        server_.set_keep_alive_max_count(1);
        server_.Get("/body", Recorded([](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Test", "one");
            response.set_content("hello cream", "text/plain");
        }));
        const auto etag = [](const std::string& tag) {
            // The tag is captured by value because the handler outlives this call of Routes.
            return [tag](const httplib::Request& request, httplib::Response& response) {
                response.set_header("ETag", tag);
                // The whole header value must equal the tag, so on /etag/weak a bare "abc" in
                // quotes without the W/ prefix gets the full body.
                if (request.get_header_value("If-None-Match") == tag) {
                    response.status = 304;
                    return;
                }
                response.set_content("tagged body", "text/plain");
            };
        };
        server_.Get("/etag", Recorded(etag("\"abc\"")));
        server_.Get("/etag/weak", Recorded(etag("W/\"abc\"")));
        const auto status = [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            if (response.status != 204 && response.status != 304) {  // answers that carry no body
                response.set_content("status " + std::string(request.matches[1]), "text/plain");
            }
        };
        server_.Get(R"(/status/(\d+))", Recorded(status));
        server_.Post(R"(/status/(\d+))", Recorded(status));
        const auto flaky = [this](const httplib::Request& request, httplib::Response& response) {
            const std::string key = request.matches[1];
            const int failures = std::stoi(request.matches[2]);
            int seen = 0;
            {
                std::lock_guard lock(mutex_);
                // Takes the count before raising it. For /flaky/k/2 the requests see 0, 1 and 2,
                // and so get "failure 1", "failure 2" and "recovered". GET and POST share the
                // count, and it is kept per key for the server's lifetime, so a new sequence needs
                // a new key.
                seen = flakyCounts_[key]++;
            }
            if (seen < failures) {
                response.status = 500;
                response.set_content("failure " + std::to_string(seen + 1), "text/plain");
            } else {
                response.set_content("recovered", "text/plain");
            }
        };
        server_.Get(R"(/flaky/(\w+)/(\d+))", Recorded(flaky));
        server_.Post(R"(/flaky/(\w+)/(\d+))", Recorded(flaky));
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, request.get_header_value("Content-Type").c_str());
        };
        server_.Get("/echo", Recorded(echo));
        server_.Post("/echo", Recorded(echo));
        server_.Get("/large", Recorded([](const httplib::Request&, httplib::Response& response) {
            response.set_content(LargeBody(), "application/octet-stream");
        }));
        server_.Get(R"(/slow/(\d+))", Recorded([this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            // The mutex is released during the wait, so other requests can still be recorded.
            // Stopping the server cuts the delay short.
            wake_.wait_for(lock, std::chrono::milliseconds(std::stoi(request.matches[1])), [this] { return stopping_; });
            response.set_content("late", "text/plain");
        }));
        server_.Get("/never", Recorded([this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_; });
            response.status = 503;
        }));
        // A client that follows the redirect leaves two recorded requests, /redirect and then
        // /body.
        server_.Get("/redirect", Recorded([](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/body");
        }));
    }

    // A listener that closes each accepted connection at once.
    void StartClosingSocket() {
        closingSocket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below.
        address.sin_port = 0;
        ::bind(closingSocket_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(closingSocket_, 16);
        socklen_t length = sizeof(address);
        ::getsockname(closingSocket_, reinterpret_cast<sockaddr*>(&address), &length);
        closingPort_ = ntohs(address.sin_port);
        closingThread_ = std::thread([this] {
            while (true) {
                const int connection = ::accept(closingSocket_, nullptr, nullptr);
                if (connection < 0) {
                    return;
                }
                // On Linux, closing a socket with unread data sends a reset rather than an orderly
                // end, so the request is read first, up to 1024 bytes.
                char buffer[1024];
                (void)::recv(connection, buffer, sizeof(buffer), 0);  // take the request, answer nothing
                ::close(connection);
            }
        });
    }

    // A port that was free a moment ago and is closed again.
    static int FreePort() {
        // The probe is bound but never listens. Its port number has to be read before the close,
        // while the descriptor is still valid.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    int closingSocket_ = -1;
    int closingPort_ = 0;
    std::thread closingThread_;
    int closedPort_ = 0;
    // Mutable so that the const readers can lock it; it guards requests_, flakyCounts_ and
    // stopping_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    // Goes from false to true once, in the destructor, and is what the waiting handlers test.
    bool stopping_ = false;
    std::vector<Received> requests_;
    std::map<std::string, int> flakyCounts_;
};

}  // namespace TestSupport
