#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "engine/core/Task.h"
#include "host/web/HttpInterfaces.h"

namespace Http {

class DownloadFileResponse {
public:
    DownloadFileResponse(int32_t responseCode, std::optional<std::string> path, std::optional<std::string> eTag)
        : ResponseCode(responseCode), Path(std::move(path)), ETag(std::move(eTag)) {}

    int32_t ResponseCode;
    std::optional<std::string> Path;
    std::optional<std::string> ETag;
};

// One file to download: where from, where to, and the tag of the copy the caller has. Cancelling its token
// cancels its task at once, and the queue then skips it.
class DownloadFileRequest {
public:
    DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                        std::stop_token cancellationToken);
    DownloadFileRequest(const DownloadFileRequest&) = delete;
    DownloadFileRequest& operator=(const DownloadFileRequest&) = delete;

    [[nodiscard]] const std::string& Url() const { return url; }
    [[nodiscard]] const std::string& Path() const { return path; }
    [[nodiscard]] const std::optional<std::string>& ETag() const { return eTag; }
    [[nodiscard]] const std::stop_token& CancellationToken() const { return cancellationToken; }
    [[nodiscard]] Engine::Task<DownloadFileResponse> Task() const { return source.Task(); }

    // Each completes the task once; later attempts are ignored (false).
    bool TrySetResult(DownloadFileResponse response);
    bool TrySetCanceled();
    bool TrySetException(std::exception_ptr exception);

private:
    std::string url;
    std::string path;
    std::optional<std::string> eTag;
    std::stop_token cancellationToken;
    Engine::TaskCompletionSource<DownloadFileResponse> source;
    std::optional<std::stop_callback<std::function<void()>>> cancellation;
};

// Downloads queued files one after another, each conditional on its tag and sent at most twice, 1000 ms
// apart, on an error answer. Main thread only.
class DownloadingQueue : public std::enable_shared_from_this<DownloadingQueue> {
public:
    explicit DownloadingQueue(std::shared_ptr<IHttpClient> httpClient);

    // Appends the request and starts a run when none is in progress.
    void Enqueue(std::shared_ptr<DownloadFileRequest> request);
    void SetExecutionCancellationToken(std::stop_token cancellationToken);
    // Processes the queue until it is empty or the token is cancelled; what is left is cancelled.
    Engine::Task<void> ExecuteAsync(std::stop_token cancellationToken);

    [[nodiscard]] bool InProgress() const { return inProgress; }

private:
    std::shared_ptr<IHttpClient> httpClient;
    std::deque<std::shared_ptr<DownloadFileRequest>> queue;
    std::stop_token executionCancellationToken;
    volatile bool inProgress = false;
};

}  // namespace Http
