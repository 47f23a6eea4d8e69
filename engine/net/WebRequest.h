#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/core/OrderedMap.h"

namespace Engine {

namespace Detail {
struct WebTransfer;
}

// One HTTP exchange over libcurl: a GET whose body goes into memory or straight into a file, or a POST
// of a raw body with a content type. Only http and https addresses are fetched (redirects too). The
// transfer runs on the engine's network thread; the caller starts it, polls isDone (or Abort()s it) and
// then reads the outcome. Release (or the destructor) stops a running transfer and frees it.
//
// The outcome: responseCode is the status of the final response, or -1 when no complete response
// arrived (no connection, a closed connection, a time-out, an abort, a file that cannot be written);
// isNetworkError tells the latter apart and error() says what happened. Response headers are kept as
// the final response sent them (names as written; a repeated header's values joined by ", ").
//
// A request is driven from one thread (the main thread); the network thread only hands back results.
class WebRequest final : public IDisposable {
public:
    static constexpr std::string_view kGet = "GET";
    static constexpr std::string_view kPost = "POST";

    WebRequest(std::string url, std::string method);
    ~WebRequest() override;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // A POST of `body` sent as it is, with that Content-Type.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    [[nodiscard]] const std::string& url() const { return url_; }
    [[nodiscard]] const std::string& method() const { return method_; }

    // Sets (adds or replaces) a request header; before SendWebRequest only. A name or value with a line
    // break or NUL is refused with ArgumentException.
    void SetRequestHeader(const std::string& name, const std::string& value);
    // The body goes into this file (created or truncated when the transfer starts) instead of memory.
    void SetDownloadFile(std::filesystem::path path);
    // The whole exchange may take at most this long (zero: no limit); it then fails as a time-out.
    void SetTimeout(std::chrono::milliseconds timeout);

    // Starts the transfer; a second call throws InvalidOperationException.
    void SendWebRequest();
    // Stops a running transfer; it then completes as a network error "Request aborted".
    void Abort();
    // True once the transfer completed, failed or was aborted.
    [[nodiscard]] bool isDone() const;

    [[nodiscard]] int64_t responseCode() const;
    [[nodiscard]] bool isNetworkError() const;
    [[nodiscard]] std::string error() const;
    // The final response's headers; none when no response arrived.
    [[nodiscard]] std::optional<OrderedMap<std::string, std::string>> GetResponseHeaders() const;
    // The value of a response header, matched without regard to case; none when absent.
    [[nodiscard]] std::optional<std::string> GetResponseHeader(std::string_view name) const;
    // The body received into memory (empty for a download into a file).
    [[nodiscard]] std::string downloadedText() const;
    [[nodiscard]] bool hasMemoryBody() const { return !downloadFile_.has_value(); }

    // Aborts a running transfer and waits until the network thread has let go of it.
    void Release();
    void Dispose() override { Release(); }

private:
    void RequireNotStarted() const;

    std::string url_;
    std::string method_;
    std::string uploadBody_;
    OrderedMap<std::string, std::string> requestHeaders_;
    std::optional<std::filesystem::path> downloadFile_;
    std::chrono::milliseconds timeout_{0};
    std::shared_ptr<Detail::WebTransfer> transfer_;
};

}  // namespace Engine
