/*
 * Downloads files one at a time, with each request carrying the task that reports its outcome.
 * Enqueue appends a request and starts a run if none is active; the run takes requests from the
 * front and turns an answer, a cancellation or an exception into that request's result before
 * going on to the next. Two tokens are involved: a request's own token cancels that request, the
 * run's token ends the whole run.
 */
#include "host/web/DownloadingQueue.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/TaskAwait.h"
#include "host/web/HttpExtensions.h"
#include "host/web/HttpPolicies.h"

namespace Http {

DownloadFileRequest::DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                                         std::stop_token cancellationToken)
    : url(std::move(url)), path(std::move(path)), eTag(std::move(eTag)), cancellationToken(std::move(cancellationToken)) {
    // A token that is already stopped runs the callback inside emplace, which works because the
    // source is constructed by then. The callback captures this, so the object must not be copied;
    // being declared last, it is destroyed before the source it uses.
    if (this->cancellationToken.stop_possible()) {
        cancellation.emplace(this->cancellationToken, std::function<void()>([this] { TrySetCanceled(); }));
    }
}

bool DownloadFileRequest::TrySetResult(DownloadFileResponse response) { return source.TrySetResult(std::move(response)); }

bool DownloadFileRequest::TrySetCanceled() {
    return source.TrySetException(std::make_exception_ptr(Engine::TaskCanceledException()));
}

bool DownloadFileRequest::TrySetException(std::exception_ptr exception) {
    return source.TrySetException(std::move(exception));
}

DownloadingQueue::DownloadingQueue(std::shared_ptr<IHttpClient> httpClient) : httpClient(std::move(httpClient)) {}

void DownloadingQueue::Enqueue(std::shared_ptr<DownloadFileRequest> request) {
    queue.push_back(std::move(request));
    // An active run finds the new request itself, since its loop looks at the queue again after
    // each download.
    if (!inProgress) {
        ExecuteAsync(executionCancellationToken);
    }
}

void DownloadingQueue::SetExecutionCancellationToken(std::stop_token cancellationToken) {
    // Applies from the next run that Enqueue starts; an active run keeps the token it was given.
    executionCancellationToken = std::move(cancellationToken);
}

Engine::Task<void> DownloadingQueue::ExecuteAsync(std::stop_token cancellationToken) {
    auto self = shared_from_this();  // alive until the run ends
    inProgress = true;
    while (!queue.empty() && !cancellationToken.stop_requested()) {
        const auto request = queue.front();
        queue.pop_front();
        // A request its caller cancelled while it waited is not downloaded.
        if (request->CancellationToken().stop_requested()) {
            request->TrySetCanceled();
            continue;
        }
        try {
            auto download = httpClient->DownloadFile(request->Url(), request->Path());
            HttpDownloadFileRequestExtensions::IfNonMatch(*download, request->ETag());
            // The send follows the run's token. A request whose own token stops during the
            // transfer has its task cancelled at once, and the result set afterwards is ignored.
            const auto response =
                co_await UniformRepeaterExtensions::AddUniformRepeater(download)->SendAsync(cancellationToken);
            const int32_t code = response->ResponseCode();
            if (code == HttpResponseCode::Ok) {
                request->TrySetResult(DownloadFileResponse(code, response->OutputPath(), response->ETag()));
            } else if (code == HttpResponseCode::NotModified) {
                request->TrySetResult(DownloadFileResponse(code, std::nullopt, response->ETag()));
            } else {
                // Other codes, negative ones for network failures included, are ordinary results
                // without path or tag, not exceptions.
                request->TrySetResult(DownloadFileResponse(code, std::nullopt, std::nullopt));
            }
        } catch (const Engine::OperationCanceledException&) {
            request->TrySetCanceled();
        } catch (...) {
            request->TrySetException(std::current_exception());
        }
    }
    // Requests are left here only when the run's token was stopped; without this loop their
    // callers would wait on tasks that this run no longer completes.
    while (!queue.empty()) {
        queue.front()->TrySetCanceled();
        queue.pop_front();
    }
    inProgress = false;
}

}  // namespace Http
